/*
 * Reads a picture group in one pass and works out the size to show it at. read() collects the
 * picture's bytes, hands its words to word() and keeps the source text as markup. size() relies on
 * the fields this pass has filled, so it is of use only afterwards.
 */
#include "platform/rtf/picture_group.h"

#include "platform/text/rich_text_properties.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace RtfReader {

PictureGroup PictureGroup::read(Input &in)
{
    PictureGroup pict;
    const unsigned char *start = in.p;
    // The first hex digit of a byte waits here, and -1 means none is waiting. Blanks and line
    // breaks between digits leave it alone.
    int nibble = -1;
    int depth = 1;
    // Stays at the end of the input when the group never closes; markup gets its closing brace
    // either way.
    const unsigned char *stop = in.end;
    while (in.p < in.end) {
        const unsigned char c = *in.p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                stop = in.p - 1;
                pict.closed = true;
                break;
            }
        } else if (c == '\\' && in.p < in.end) {
            if (isAlpha(*in.p)) {
                const Word w = in.readWord();
                if (w.name == "bin") {
                    // Some writers put the binary data in a group of its own.
                    const unsigned char *b = in.p;
                    in.skipBinary(w);
                    pict.data.append(reinterpret_cast<const char *>(b), in.p - b);
                } else if (depth == 1) {
                    // Words and hex digits in nested groups are not the picture's own, so only
                    // depth 1 counts. Binary data is taken at any depth.
                    pict.word(w);
                }
            } else {
                ++in.p;
            }
        } else if (depth == 1) {
            if (const int h = hexValue(c); h >= 0) {
                if (nibble < 0) {
                    nibble = h;
                } else {
                    // "4" and then "D" give 4 * 16 + 13 = 77.
                    pict.data.append(char(nibble * 16 + h));
                    nibble = -1;
                }
            }
        }
    }
    // The word before start is "\pict", with the blank that may end it.
    pict.markup = (start[-1] == ' ' ? "{\\pict " : "{\\pict") +
                  QByteArray(reinterpret_cast<const char *>(start), stop - start) + '}';
    return pict;
}

QSizeF PictureGroup::size() const
{
    double w = 0, h = 0;
    if (goalw > 0 && goalh > 0) {
        w = goalw / RichText::TwipsPerPixel;
        h = goalh / RichText::TwipsPerPixel;
    } else if (picw > 0 && pich > 0) {
        // A metafile of 2540 units is one inch, which makes 96 pixels.
        const double unit = metafile ? 96.0 / 2540.0 : 1.0;
        w = picw * unit;
        h = pich * unit;
    } else if (TextPicture::sniff(data) != TextPicture::Kind::None) {
        QBuffer buffer;
        buffer.setData(data);
        const QSize pixels = QImageReader(&buffer).size();
        if (!pixels.isValid())
            return {};
        w = pixels.width();
        h = pixels.height();
    } else {
        return {};
    }
    // Scales are percentages: a width of 50 with scalex 200 gives 100. A scale of 0 or less counts
    // as 1 percent.
    return QSizeF(w * std::clamp(scalex, 1, 1000) / 100.0, h * std::clamp(scaley, 1, 1000) / 100.0);
}

void PictureGroup::word(const Word &w)
{
    const std::string_view n = w.name;
    const int v = w.hasParam ? w.param : 0;
    if (n == "pngblip")
        kind = TextPicture::Kind::Png;
    else if (n == "jpegblip")
        kind = TextPicture::Kind::Jpeg;
    else if (n == "wmetafile" || n == "emfblip" || n == "pmmetafile" || n == "macpict")
        metafile = n != "macpict";
    else if (n == "picw")
        picw = v;
    else if (n == "pich")
        pich = v;
    else if (n == "picwgoal")
        goalw = v;
    else if (n == "pichgoal")
        goalh = v;
    else if (n == "picscalex")
        scalex = v;
    else if (n == "picscaley")
        scaley = v;
}

} // namespace RtfReader
