#pragma once

#include <QObject>

class QAction;
class MainWindow;
class NoteWindow;

// Connects one note's Font and Paragraph popup items to the formatting commands.
class NoteFormatMenu : public QObject
{
    Q_OBJECT
public:
    NoteFormatMenu(MainWindow &main, NoteWindow &note);

private:
    void submenuClicked(QAction *submenu);

    MainWindow &m_main;
    NoteWindow &m_note;
};
