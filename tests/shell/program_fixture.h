#pragma once

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/settings_store.h"
#include "platform/widgets/panel_status_bar.h"
#include "shell/list/note_list_box.h"
#include "shell/list/note_list_model.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "tests/support/fake_services.h"
#include "tests/support/top_level_windows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// The whole program on scripted services, a program folder and a settings file of its own. The
// program must take every window it made with it.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        const QStringList left = windowsLeftBehind();
        EXPECT_TRUE(left.isEmpty())
            << "windows leaked: " << left.join(QStringLiteral(", ")).toStdString();
    }

    // Ends the program and gives the windows it did not take with it.
    QStringList windowsLeftBehind()
    {
        main.reset();
        context.reset();
        return windowsBefore.leftSince();
    }

    QString settingsFile() const { return dir.filePath(QStringLiteral("Notes.conf")); }

    void setSetting(const QString &name, const QVariant &value)
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        s.setValue(name, value);
    }

    QString storedSetting(const QString &name) const
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        return s.value(name).toString();
    }

    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile f(QDir(dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Builds the program; the fake services stay reachable through `fakes`.
    MainWindow::StartResult start(const QStringList &arguments = {})
    {
        auto owned = std::make_unique<FakeServices>();
        fakes = owned.get();
        context = std::make_unique<AppContext>(
            programFolder.isEmpty() ? dir.path() : programFolder, std::move(owned->services),
            std::make_unique<SettingsStore>(settingsFile()), arguments, programFiles);
        fakeHolder = std::move(owned);
        main = std::make_unique<MainWindow>(*context);
        if (beforeStart)
            beforeStart(*fakes);
        return main->start();
    }

    // Closes the main window as the person would, and forgets the program.
    void closeProgram()
    {
        main->close();
        main.reset();
        context.reset();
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

    NoteTable &table() { return context->table; }
    ProgramState &state() { return context->state; }
    NoteWindow *note(int n) { return main->noteWindow(n); }
    NoteListBox *list() { return main->findChild<NoteListBox *>(QStringLiteral("lstOnFile")); }
    // The main window's status panels: the note count, the date, the time.
    PanelStatusBar *mainPanels()
    {
        return main->findChild<PanelStatusBar *>(QStringLiteral("stbMain"));
    }
    QString mainPanel(int i) { return mainPanels()->text(i); }
    int mainPanelWidth(int i) { return mainPanels()->panelWidth(i); }
    // A main menu item or submenu entry ("mnuSaveAll"), a speed button ("btnNew"), an item of a
    // note's popup menu (PopupItem::SaveAll).
    QAction *item(const char *name) { return main->findChild<QAction *>(QLatin1String(name)); }
    QToolButton *button(const char *name)
    {
        return main->findChild<QToolButton *>(QLatin1String(name));
    }
    QAction *popItem(int n, PopupItem item) { return note(n)->popAction(item); }
    // Releases a key in the main window's list, where the main window sees it first.
    // A key pressed and released in the note list, as the main window sees it; without the
    // press, only its release.
    enum class Press
    {
        InTheList,
        Elsewhere
    };
    void strikeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   Press press = Press::InTheList)
    {
        if (press == Press::InTheList)
            QTest::keyPress(list(), key, modifiers);
        QTest::keyRelease(list(), key, modifiers);
    }

    TopLevelWindows windowsBefore; // first, so that every window of the test is made after it
    QTemporaryDir dir;
    QString programFolder; // empty: dir
    QString programFiles;  // the program's own files when they are not beside the notes
    // Scripts the fake services once they exist, before the start-up sequence runs.
    std::function<void(FakeServices &)> beforeStart;
    FakeServices *fakes = nullptr;
    std::unique_ptr<FakeServices> fakeHolder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> main;
};
