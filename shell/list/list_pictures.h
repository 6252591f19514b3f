#pragma once

#include <QPixmap>

// The note list's three 14 x 14 pictures, drawn here: an open yellow folder (the note's window is
// shown in the normal state), a closed yellow folder (hidden, minimized or maximized) and a red
// and yellow alarm clock (the note has an alarm). Around the picture they are transparent.
class ListPictures
{
public:
    static constexpr int size = 14;

    static const QPixmap &openFolder();
    static const QPixmap &closedFolder();
    static const QPixmap &alarmClock();
};
