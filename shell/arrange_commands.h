#pragma once

class MainWindow;

// The main window's commands that arrange the note windows: Show All, Hide All, Cascade All.
// Each leaves the next released key to be taken without a refresh.
class ArrangeCommands
{
public:
    explicit ArrangeCommands(MainWindow &main);

    void showAll();
    void hideAll();
    void cascadeAll();

private:
    MainWindow &m_main;
};
