#pragma once

#include <QWidget>

// The strip that holds the main window's speed buttons: a tool bar to assistive technology,
// laid out by the toolbar itself. A plain widget would be read as a mere filler.
class ToolbarStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ToolbarStrip(QWidget *parent = nullptr);
};
