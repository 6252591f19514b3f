#pragma once

#include <QAccessible>

class QWidget;

// What a screen reader is told a plain widget is: Qt calls every widget without an interface of
// its own a filler, so a window, a tool bar or a group made of plain widgets would not say what
// it is. The role must be given before the widget is first asked about, in its constructor.
class AccessibleRole
{
public:
    static void give(QWidget *widget, QAccessible::Role role);
};
