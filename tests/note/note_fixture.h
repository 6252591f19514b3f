#pragma once

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_window.h"
#include "platform/files/folder_files.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"
#include "tests/support/fake_services.h"
#include "tests/support/top_level_windows.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The main window as a note sees it: the selected list line, and a record of what the note asked
// for.
class FakeNoteHost : public NoteHost
{
public:
    FakeNoteHost() { applicationWidget.winId(); }

    int selectedListLine() const override { return selected; }
    void selectListLine(int line) override { selected = line; }
    void refreshMainState() override { ++refreshes; }
    bool hintsEnabled() const override { return hints; }
    bool mainKeyUp(int key, Qt::KeyboardModifiers modifiers) override
    {
        keysUp.push_back({key, modifiers});
        return true;
    }
    void runCommand(Command command) override { commands.push_back(command); }
    void clearKeyUpRefresh() override { keyUpRefreshCleared = true; }
    void bringUpMainWindow() override { ++mainWindowRequests; }
    void closeMainWindow() override { ++closeRequests; }
    QWindow *applicationWindow() override { return applicationWidget.windowHandle(); }

    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    int selected = 0;
    int refreshes = 0;
    bool hints = true;
    std::vector<Key> keysUp;
    std::vector<Command> commands;
    bool keyUpRefreshCleared = false;
    int mainWindowRequests = 0;
    int closeRequests = 0;
    QWidget applicationWidget;
};

// Note windows on a table of their own, scripted services and an empty program folder.
class NoteFixture : public ::testing::Test
{
protected:
    // An item of a note's popup menu; the menu is built if need be.
    static QAction *popItem(NoteWindow *w, PopupItem item) { return w->popAction(item); }
    // Whether anything has built the window's popup menu yet.
    static bool popupBuilt(NoteWindow *w)
    {
        return w->findChild<QMenu *>(QStringLiteral("popMain"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.loadingNotes = false;
        state.noteResizeEnabled = true;
        state.cascadeStep = 22;
    }

    void TearDown() override
    {
        windows.clear();
        // Every window a test made is gone with it.
        const QStringList left = windowsBefore.leftSince();
        EXPECT_TRUE(left.isEmpty())
            << "windows leaked: " << left.join(QStringLiteral(", ")).toStdString();
    }

    // Appends a note to the table, as New does, with the given text; not shown.
    NoteWindow *addNote(const QString &text = QString())
    {
        const int n = table.append(fakes.clock->now());
        windows.push_back(std::make_unique<NoteWindow>(
            NoteContext{table, state, folder, fakes.services, &host}, table.note(n)));
        NoteWindow *w = windows.back().get();
        w->txtNote()->setPlainText(text);
        return w;
    }

    NoteWindow *shown(NoteWindow *w, const QRect &bounds = QRect(10, 10, 400, 300))
    {
        w->setBounds(bounds);
        w->show();
        return w;
    }

    // The windows of the notes in the table, in note order.
    std::vector<NoteWindow *> noteWindows() const
    {
        std::vector<NoteWindow *> in;
        for (const auto &w : windows)
            if (w->noteNumber() > 0)
                in.push_back(w.get());
        return in;
    }

    QTemporaryDir dir;
    FakeServices fakes;
    ProgramState state;
    NoteTable table;
    FolderFiles files{dir.path()};
    NoteFolder folder{files, table, state, *fakes.clock};
    FakeNoteHost host;
    // After the host's own window, before every window of the test.
    TopLevelWindows windowsBefore;
    std::vector<std::unique_ptr<NoteWindow>> windows;
};
