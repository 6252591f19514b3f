#pragma once

#include <QByteArray>
#include <QSize>
#include <QTextImageFormat>

class QImage;
class QTextDocument;

// Pictures in a note: the image format of their character carries the picture itself (RichText's
// Picture properties), so that it is written back whatever happened to the document's resources;
// the document holds what is drawn, under a name made of the data.
namespace TextPicture {

enum class Kind
{
    None,
    Png,
    Jpeg,
    Other // WMF, EMF, DIB and the rest: drawn as a box of their size, kept as read
};

// Larger pictures are shown at this size at most, in pixels per side, whatever the file says.
inline constexpr int MaxSide = 8000;

// The kind of a PNG or JPEG file by its first bytes, else None.
Kind sniff(const QByteArray &data);

// A PNG or JPEG picture shown at size (pixels; empty: the picture's own). Without a name (the
// format of no picture) when the data is not a picture of that kind; so are the others.
QTextImageFormat picture(QTextDocument *doc, Kind kind, const QByteArray &data, QSizeF size);
// A picture of a kind not drawn here: a box of size, written back as `group` (a whole {\pict}).
QTextImageFormat box(QTextDocument *doc, const QByteArray &group, QSizeF size);
// A picture pasted or dropped: kept as PNG (a JPEG file stays JPEG).
QTextImageFormat fromImage(QTextDocument *doc, const QImage &image);
QTextImageFormat fromFile(QTextDocument *doc, const QByteArray &fileData);

// Pictures pasted in the characters from..to: those from another note get what the document
// draws for them, those from elsewhere (HTML with an image the document has loaded) become
// pictures of the note, kept as PNG. Those it has nothing of stay as they are, and are not saved.
void adoptPictures(QTextDocument *doc, int from, int to);

Kind kindOf(const QTextImageFormat &format);

} // namespace TextPicture
