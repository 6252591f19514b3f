#pragma once

#include "store/note.h"

#include <QObject>
#include <QTimer>

class AppContext;
class MainWindow;
class SharedFolderSaver;

// Takes in what other machines change in a shared notes folder while the program runs. A note
// with no unsaved change here shows the text, place and alarm of its changed file; one with
// unsaved changes keeps them, and when its text is among them the other version becomes a note
// beside it, which the person is told once. A note whose file another machine removed goes
// with its window, unless it has unsaved changes. New files and conflict copies become new
// notes, as far as the table has room.
class SharedFolderIntake : public QObject
{
    Q_OBJECT
public:
    // What the folder sees settles this long after the last change before it is looked at, so
    // that a sync engine's rename of a finished file is seen as one change.
    static constexpr int settleMs = 500;

    SharedFolderIntake(MainWindow &main, AppContext &context, const SharedFolderSaver &saver);

    // Looks at the folder now.
    void takeIn();

private:
    // The place, state, visibility and alarm of the other machine's version, each that was not
    // changed here; of an alarm changed on both, the one that has not rung yet.
    void takeFields(Note &note, const Note &theirs, NoteChanges mine) const;

    MainWindow &m_main;
    AppContext &m_ctx;
    const SharedFolderSaver &m_saver;
    QTimer m_settle;
};
