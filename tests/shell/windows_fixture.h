#pragma once

#include "note/note_editor.h"
#include "note/note_window.h"
#include "shell/note_list_box.h"
#include "shell/note_list_model.h"
#include "tests/shell/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

// The whole program with a few notes, for the main window's handlers and the note windows.
class WindowsFixture : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        ProgramFixture::TearDown();
        // The program takes every window it made with it.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(qobject_cast<NoteWindow *>(w)) << "a note window leaked";
            EXPECT_FALSE(qobject_cast<MainWindow *>(w)) << "a main window leaked";
        }
    }

    // Starts an empty folder and gives it one note per text, all shown.
    void startWithNotes(const QStringList &texts)
    {
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        for (int i = 1; i < texts.size(); ++i)
            main->newQuickNote();
        for (int i = 0; i < texts.size(); ++i)
            note(i + 1)->txtNote()->setPlainText(texts[i]);
        settle();
    }

    // Lets the activations and other queued window events happen.
    static void settle() { QApplication::processEvents(); }

    NoteListBox *list() { return main->noteList(); }
    QAction *item(const char *name) { return main->menuAction(QLatin1String(name)); }
    QToolButton *button(const char *name) { return main->speedButton(QLatin1String(name)); }
    // Releases a key in the main window's list, where the main window sees it first.
    void releaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(list(), &release);
    }
};
