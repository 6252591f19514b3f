#pragma once

#include <QString>
#include <functional>
#include <vector>

class QToolButton;
class QWidget;

// The eight speed buttons across the top of the main window, each with its 20 x 20 picture and
// hint. A button runs the main-window command of the menu item it stands for.
class MainToolbar
{
public:
    using RunCommand = std::function<void(const QString &menuItem)>;

    MainToolbar(QWidget *parent, RunCommand run);

    QToolButton *button(const QString &name) const;
    const std::vector<QToolButton *> &buttons() const { return m_buttons; }
    // The picture's height and 8, as the buttons are tall.
    int buttonHeight() const;

    // Lays the buttons out side by side, each client width / 8 wide; returns the height the
    // toolbar takes from the client area: the buttons' height when shown, else 0.
    int place(int clientWidth, bool shown);

private:
    std::vector<QToolButton *> m_buttons;
};
