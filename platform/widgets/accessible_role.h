#pragma once

#include <QAccessible>

class QWidget;

// What a screen reader is told a plain widget is: Qt calls every widget without an interface of
// its own a filler, so a window or a tool bar made of plain widgets would not say what it is.
// The role must be given before the widget is first asked about (setting its accessible name
// asks, when a screen reader listens), first thing in its constructor, and only to
// a widget of a class of our own: Qt answers for its own classes first.
class AccessibleRole
{
public:
    static void give(QWidget *widget, QAccessible::Role role);
};
