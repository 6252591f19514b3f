/*
 * Draws the button pictures with plain painter calls and derives their grey forms from the
 * finished pixels. picture() paints on a transparent image through one draw function per picture,
 * disabled() recolours the dark pixels, and icon() joins the two results. No antialiasing is asked
 * for, so coordinates stand for whole pixels from 0 to 19. The results are QPixmaps, so a
 * QGuiApplication must exist before these methods are called.
 */
#include "shell/main_window/toolbar_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

using Picture = ToolbarPictures::Picture;

const QColor ink(0, 0, 0);
const QColor paper(255, 255, 255);
const QColor noteYellow(255, 240, 96);
const QColor titleBlue(0, 0, 128);
const QColor folderYellow(255, 214, 64);

QImage blank()
{
    QImage image(ToolbarPictures::size, ToolbarPictures::size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A sheet of paper with its top right corner folded.
void sheet(QPainter &p, int x, int y, int w, int h)
{
    p.setPen(ink);
    p.setBrush(paper);
    // The outline cuts the corner off, and the polyline below adds the two inner edges of the
    // fold. Pen and brush stay changed on return, so a caller that goes on drawing sets its own.
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + w - 4, y), QPoint(x + w, y + 4),
                            QPoint(x + w, y + h), QPoint(x, y + h)}));
    p.drawPolyline(
        QPolygon({QPoint(x + w - 4, y), QPoint(x + w - 4, y + 4), QPoint(x + w, y + 4)}));
}

// A small note window: a title bar over a yellow page.
void noteWindow(QPainter &p, int x, int y, int w, int h)
{
    p.setPen(ink);
    p.setBrush(noteYellow);
    p.drawRect(x, y, w, h);
    // With a pen one pixel wide, drawRect covers w + 1 columns, while fillRect covers just its
    // width. For x = 4 and w = 11 the outline stands at 4 and 15, and the title bar fills 5 to 14.
    p.fillRect(x + 1, y + 1, w - 1, 2, titleBlue);
}

void drawNew(QPainter &p)
{
    sheet(p, 4, 3, 11, 15);
    p.setPen(QColor(224, 160, 0));
    p.drawLine(2, 1, 6, 5); // a spark for the new sheet
    p.drawLine(6, 1, 2, 5);
    p.drawLine(4, 0, 4, 6);
    p.drawLine(1, 3, 7, 3);
}

void drawOpen(QPainter &p)
{
    p.setPen(ink);
    p.setBrush(QColor(214, 160, 16));
    p.drawRect(1, 6, 6, 2);
    p.drawRect(1, 8, 15, 10);
    p.setBrush(folderYellow);
    p.drawPolygon(QPolygon({QPoint(1, 18), QPoint(5, 11), QPoint(19, 11), QPoint(15, 18)}));
    p.setPen(QPen(QColor(0, 128, 0), 2));
    // Angles count in sixteenths of a degree, anticlockwise from the right: this is the upper half
    // circle from (17, 5) to (9, 5), and the line below carries its right end down.
    p.drawArc(QRect(9, 1, 8, 8), 0, 180 * 16); // an arrow up out of the folder
    p.drawLine(17, 5, 17, 8);
}

void floppy(QPainter &p, int x, int y)
{
    p.setPen(ink);
    p.setBrush(QColor(40, 40, 160));
    p.drawRect(x, y, 12, 12);
    p.setBrush(paper);
    p.drawRect(x + 2, y, 8, 5);                            // the label
    p.fillRect(x + 3, y + 8, 6, 4, QColor(192, 192, 192)); // the shutter
}

void drawSaveAll(QPainter &p)
{
    // What is drawn later covers what came before, so the back disk goes first.
    floppy(p, 6, 1);
    floppy(p, 1, 6);
}

void drawDelete(QPainter &p)
{
    sheet(p, 2, 2, 11, 15);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(9, 9, 18, 18);
    p.drawLine(18, 9, 9, 18);
}

void drawPrint(QPainter &p)
{
    sheet(p, 5, 1, 9, 8);
    p.setPen(ink);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 9, 18, 7);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(3, 16, 14, 2);
    p.fillRect(15, 11, 2, 2, QColor(0, 160, 0));
}

void drawHideAll(QPainter &p)
{
    // The notes go down out of sight.
    noteWindow(p, 1, 1, 11, 9);
    noteWindow(p, 4, 4, 11, 9);
    // noteWindow() left its yellow brush set, which would otherwise fill the arrow.
    p.setPen(ink);
    p.setBrush(ink);
    p.drawPolygon(QPolygon({QPoint(12, 14), QPoint(19, 14), QPoint(15, 18)}));
    p.drawLine(1, 19, 19, 19);
}

void drawShowAll(QPainter &p)
{
    noteWindow(p, 1, 2, 11, 10);
    noteWindow(p, 7, 7, 11, 10);
}

void drawCascadeAll(QPainter &p)
{
    noteWindow(p, 1, 1, 10, 9);
    noteWindow(p, 4, 5, 10, 9);
    noteWindow(p, 8, 9, 10, 9);
}

} // namespace

QPixmap ToolbarPictures::picture(Picture which)
{
    QImage image = blank();
    QPainter p(&image);
    switch (which) {
    case Picture::New:
        drawNew(p);
        break;
    case Picture::Open:
        drawOpen(p);
        break;
    case Picture::SaveAll:
        drawSaveAll(p);
        break;
    case Picture::Delete:
        drawDelete(p);
        break;
    case Picture::Print:
        drawPrint(p);
        break;
    case Picture::HideAll:
        drawHideAll(p);
        break;
    case Picture::ShowAll:
        drawShowAll(p);
        break;
    case Picture::CascadeAll:
        drawCascadeAll(p);
        break;
    }
    // Painting is finished before the image is read.
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap ToolbarPictures::disabled(const QPixmap &picture)
{
    QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(128, 128, 128);
    // Ink is any pixel more than half opaque and darker than grey 160, whatever its colour. The
    // note's yellow (grey 222) drops out and its blue title bar (20) stays. The spark of the New
    // picture comes to 157, so a slightly lighter shade would vanish from the disabled form.
    auto isInk = [&](int x, int y) {
        QRgb c = source.pixel(x, y);
        return qAlpha(c) > 127 && qGray(c) < 160;
    };
    // The white shadow first, one pixel down and right, then the grey outline over it.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isInk(x, y) && x + 1 < source.width() && y + 1 < source.height())
                result.setPixel(x + 1, y + 1, white);
    // Grey wins where the two overlap: with ink at (3, 3) and (4, 4), only (5, 5) stays white.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isInk(x, y))
                result.setPixel(x, y, grey);
    return QPixmap::fromImage(result);
}

QIcon ToolbarPictures::icon(Picture which)
{
    QPixmap normal = picture(which);
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled(normal), QIcon::Disabled);
    return icon;
}
