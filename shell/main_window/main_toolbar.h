#pragma once

#include "menus/command.h"

#include <functional>
#include <vector>

class QToolButton;
class QWidget;
class ToolbarStrip;

// The eight speed buttons across the top of the main window, each with its 20 x 20 picture and
// hint. A button runs its main-window command, as the command's menu item does.
class MainToolbar
{
public:
    using RunCommand = std::function<void(Command command)>;

    MainToolbar(QWidget *parent, RunCommand run);

    // The button that runs a command; nullptr when none does.
    QToolButton *button(Command command) const;
    const std::vector<QToolButton *> &buttons() const { return m_buttons; }
    // The picture's height and 8, as the buttons are tall.
    int buttonHeight() const;

    // Lays the buttons out side by side, each client width / 8 wide; returns the height the
    // toolbar takes from the client area: the buttons' height when shown, else 0.
    int place(int clientWidth, bool shown);

private:
    ToolbarStrip *m_strip; // the buttons' parent
    std::vector<QToolButton *> m_buttons;
    std::vector<Command> m_commands; // each button's
};
