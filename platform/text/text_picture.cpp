/*
 * Turns picture bytes into image formats that carry those bytes as properties, and registers what
 * is drawn as a document resource. The resource's name is a hash of the bytes, which ties format
 * and resource together. fromFile() and fromImage() end in picture(), which checks and decodes the
 * data; box() does the same for kinds that are not decoded. After a paste, adoptPictures()
 * rebuilds absent resources and converts foreign images through these same functions. A format
 * with an empty name means failure.
 */
#include "platform/text/text_picture.h"

#include "platform/text/rich_text_properties.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace TextPicture {

namespace {

// Equal bytes give equal names, so a picture inserted twice shares one resource.
QUrl nameOf(const QByteArray &data)
{
    return QUrl(
        QStringLiteral("hn-picture:") +
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex()));
}

// Each side is clamped by itself, so proportions can change: 16000 x 4000 becomes 8000 x 4000, and
// a zero side becomes 1.
QSizeF bounded(QSizeF size)
{
    return QSizeF(std::clamp(size.width(), 1.0, double(MaxSide)),
                  std::clamp(size.height(), 1.0, double(MaxSide)));
}

QImage boxImage(QSizeF size)
{
    // The bitmap is capped below the shown size to limit memory: a box shown at 8000 x 100 is
    // drawn at 2000 x 100 and stretched by its format. bounded() also ensures at least one pixel
    // for the painter.
    const QSize pixels = bounded(size).toSize().boundedTo(QSize(2000, 2000));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&image);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, pixels.width() - 1, pixels.height() - 1);
    p.drawLine(0, 0, pixels.width() - 1, pixels.height() - 1);
    p.drawLine(0, pixels.height() - 1, pixels.width() - 1, 0);
    return image;
}

// Gives a null image when the data cannot be read. A kind other than Png is read as JPEG, so
// callers pass just those two.
QImage decode(const QByteArray &data, Kind kind)
{
    QImage image;
    image.loadFromData(data, kind == Kind::Png ? "PNG" : "JPEG");
    return image;
}

} // namespace

// Looks at the signature alone; a truncated file still gets its kind here and is turned down by
// picture() if decoding fails.
Kind sniff(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    if (data.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    return Kind::None;
}

QTextImageFormat picture(QTextDocument *doc, Kind kind, const QByteArray &data, QSizeF size)
{
    // The stored kind must agree with the stored bytes, because adoptPictures() later decodes them
    // by that kind.
    if ((kind != Kind::Png && kind != Kind::Jpeg) || sniff(data) != kind)
        return {};
    const QImage image = decode(data, kind);
    if (image.isNull())
        return {};
    const QUrl name = nameOf(data);
    doc->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.setName(name.toString());
    // A size with either side zero or negative counts as empty and gives way to the image's own
    // pixels.
    const QSizeF shown = bounded(size.isEmpty() ? QSizeF(image.size()) : size);
    f.setWidth(shown.width());
    f.setHeight(shown.height());
    f.setProperty(RichText::PictureKind, int(kind));
    f.setProperty(RichText::PictureData, data);
    return f;
}

QTextImageFormat box(QTextDocument *doc, const QByteArray &group, QSizeF size)
{
    const QSizeF shown = bounded(size.isEmpty() ? QSizeF(32, 32) : size);
    const QUrl name = nameOf(group);
    doc->addResource(QTextDocument::ImageResource, name, boxImage(shown));
    QTextImageFormat f;
    f.setName(name.toString());
    f.setWidth(shown.width());
    f.setHeight(shown.height());
    f.setProperty(RichText::PictureKind, int(Kind::Other));
    f.setProperty(RichText::PictureSource, group);
    return f;
}

QTextImageFormat fromImage(QTextDocument *doc, const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    // A high-density image is shown at its logical size: 400 x 200 pixels at ratio 2 appear as 200
    // x 100.
    return picture(doc, Kind::Png, png, QSizeF(image.size()) / image.devicePixelRatio());
}

QTextImageFormat fromFile(QTextDocument *doc, const QByteArray &fileData)
{
    const Kind kind = sniff(fileData);
    if (kind != Kind::None)
        return picture(doc, kind, fileData, QSizeF());
    // Any other picture the system reads (GIF, BMP, WebP ...) becomes PNG.
    return fromImage(doc, QImage::fromData(fileData));
}

// Works in two passes: the first only collects replacement formats, as setting them at once would
// change the fragments being iterated. Positions stay valid in between because no characters are
// added or removed.
void adoptPictures(QTextDocument *doc, int from, int to)
{
    struct Foreign
    {
        int position;
        // Neighbouring images with the same format share one fragment, so this can exceed 1.
        int length;
        QTextImageFormat format;
    };
    std::vector<Foreign> foreign;
    // Blocks are visited whole, so images just outside the range are checked too; those with a
    // kind and a resource are left alone.
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QUrl name(image.name());
            const Kind kind = kindOf(image);
            if (kind == Kind::None) {
                const QVariant drawn = doc->resource(QTextDocument::ImageResource, name);
                QImage own = qvariant_cast<QImage>(drawn);
                // The resource may hold the undecoded file instead of an image.
                if (own.isNull() && drawn.userType() == QMetaType::QByteArray)
                    own = QImage::fromData(drawn.toByteArray());
                QTextImageFormat adopted = fromImage(doc, own);
                if (adopted.name().isEmpty())
                    continue;
                // The size the text already gave wins, but only when both sides are set.
                if (image.width() > 0 && image.height() > 0) {
                    adopted.setWidth(image.width());
                    adopted.setHeight(image.height());
                }
                foreign.push_back({fragment.position(), fragment.length(), adopted});
            } else if (!doc->resource(QTextDocument::ImageResource, name).isValid()) {
                if (kind == Kind::Other)
                    doc->addResource(QTextDocument::ImageResource, name,
                                     boxImage(QSizeF(image.width(), image.height())));
                else
                    doc->addResource(
                        QTextDocument::ImageResource, name,
                        decode(image.property(RichText::PictureData).toByteArray(), kind));
            }
        }
    }
    QTextCursor c(doc);
    for (const Foreign &f : foreign) {
        c.setPosition(f.position);
        c.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
        c.setCharFormat(f.format);
    }
}

Kind kindOf(const QTextImageFormat &format)
{
    // An absent property reads as 0, which is None; unknown numbers also end as None.
    const int kind = format.intProperty(RichText::PictureKind);
    if (kind == int(Kind::Png) || kind == int(Kind::Jpeg) || kind == int(Kind::Other))
        return Kind(kind);
    return Kind::None;
}

} // namespace TextPicture
