#pragma once

#include <QString>

class QWidget;

// A window's title as the program sets it. Qt shows a window whose title is empty under the
// application's name; a window of ours with an empty title shows an empty title.
class WindowTitle
{
public:
    static void set(QWidget *window, const QString &title);
};
