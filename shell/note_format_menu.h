#pragma once

#include <QObject>

class QAction;
class TfrmMain;
class TfrmNote;

// Connects one note's Font and Paragraph popup items to the formatting commands.
class NoteFormatMenu : public QObject
{
    Q_OBJECT
public:
    NoteFormatMenu(TfrmMain &main, TfrmNote &note);

private:
    void submenuClicked(QAction *submenu);

    TfrmMain &m_main;
    TfrmNote &m_note;
};
