#pragma once

#include <QIcon>
#include <QObject>
#include <QSet>
#include <QVector>

// The program's icon on each of its windows. On X11 Qt converts every picture of the icon anew
// for every window it makes, twice, and sends them all: for a hundred notes of the eight sizes
// of ours, some 70 MB that the X server, and the window manager after it, each go through at
// start-up. This makes the same property (_NET_WM_ICON, the pictures in the order and at the
// size Qt gives them) once and sets it on each top-level window as it is shown the first time.
// On other platforms it is the application's window icon, as before.
class WindowIcon : public QObject
{
    Q_OBJECT
public:
    // Once per application, from its thread.
    static void apply(const QIcon &icon);

    // The property's 32-bit items: width, height and the ARGB pixels of each picture.
    static QVector<quint32> iconData(const QIcon &icon);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowIcon(QVector<quint32> data, QObject *parent);

    QVector<quint32> m_data;
    QSet<QObject *> m_given;
};
