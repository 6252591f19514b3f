#include "shell/list/list_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor outline(96, 64, 0);
const QColor folderYellow(255, 214, 64);
const QColor folderShade(214, 160, 16);
const QColor bellRed(200, 24, 24);

QImage blank()
{
    QImage image(ListPictures::size, ListPictures::size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPixmap drawClosedFolder()
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(outline);
    p.setBrush(folderShade);
    p.drawRect(1, 2, 5, 2); // the tab
    p.setBrush(folderYellow);
    p.drawRect(1, 4, 12, 8);
    p.setPen(QColor(255, 240, 160));
    p.drawLine(2, 5, 12, 5);
    return QPixmap::fromImage(image);
}

QPixmap drawOpenFolder()
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(outline);
    p.setBrush(folderShade);
    p.drawRect(0, 2, 5, 2);
    p.drawRect(0, 4, 11, 8); // the back
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(2, 3, 7, 5); // a sheet inside
    p.setPen(outline);
    p.setBrush(folderYellow);
    p.drawPolygon(QPolygon({QPoint(0, 12), QPoint(3, 7), QPoint(13, 7), QPoint(10, 12)}));
    return QPixmap::fromImage(image);
}

QPixmap drawAlarmClock()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bellRed, 1));
    p.setBrush(bellRed);
    p.drawEllipse(QRectF(0.5, 0.5, 4, 4));          // left bell
    p.drawEllipse(QRectF(9.5, 0.5, 4, 4));          // right bell
    p.drawLine(QPointF(3, 12), QPointF(1.5, 13.5)); // feet
    p.drawLine(QPointF(11, 12), QPointF(12.5, 13.5));
    p.setBrush(QColor(255, 230, 60));
    p.setPen(QPen(bellRed, 1.5));
    p.drawEllipse(QRectF(1.5, 2.5, 11, 11));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.drawLine(7, 8, 7, 5); // hands at ten to twelve
    p.drawLine(7, 8, 9, 8);
    return QPixmap::fromImage(image);
}

} // namespace

const QPixmap &ListPictures::openFolder()
{
    // Kept to the end of the process: a pixmap must not outlive the application object.
    static const QPixmap *picture = new QPixmap(drawOpenFolder());
    return *picture;
}

const QPixmap &ListPictures::closedFolder()
{
    // Kept to the end of the process: a pixmap must not outlive the application object.
    static const QPixmap *picture = new QPixmap(drawClosedFolder());
    return *picture;
}

const QPixmap &ListPictures::alarmClock()
{
    // Kept to the end of the process: a pixmap must not outlive the application object.
    static const QPixmap *picture = new QPixmap(drawAlarmClock());
    return *picture;
}
