#pragma once

#include "note/note_host.h"
#include "shell/commands/command_host.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class AlarmScheduler;
class AlarmSound;
struct AppContext;
class ApplicationHints;
class ArrangeCommands;
class FindCommands;
class MainAlarmHost;
class MainCommands;
class MainKeys;
class MainOutputHost;
class MainToolbar;
class MainWindowPlacement;
class MenuTree;
class NoteCommands;
class NoteListBox;
class NoteWindows;
class NoteWindow;
class PanelStatusBar;
class QLabel;
class ShutdownSave;
class ViewOptions;
struct CommandHandlers;

// The main window: the note list, the toolbar, the menus and the status bar. It runs the
// start-up sequence when it is created and saves everything when it closes. Its handlers live in
// small classes by concern: note commands, arranging, view options, keys; so do its placement
// (MainWindowPlacement) and the save at the close (ShutdownSave).
//
// Every command is a Command; its menu item, its speed button and the notes' popup items all run
// it through runCommand, and the command table (shell/commands/command_table.cpp) gives its
// handler.
class MainWindow : public QMainWindow, public NoteHost, public CommandHost
{
    Q_OBJECT
public:
    enum class StartResult
    {
        Running,
        Quit
    };

    explicit MainWindow(AppContext &context);
    ~MainWindow() override;

    // The start-up sequence: settings, the write-protect question, loading the notes, the first
    // empty note. Quit means the person chose not to go on.
    StartResult start();

    AppContext &context() { return m_ctx; }
    AlarmScheduler &alarmScheduler() { return *m_scheduler; }
    NoteWindow *noteWindow(int n) const override;
    NoteWindows &noteWindows() const override { return *m_windows; }
    bool settingsReadFailed() const { return m_settingsReadFailed; }

    // Commands
    void newQuickNote();
    void openFile();
    void deleteNote();
    void deleteAllNotes();
    void showAllNotes();
    void hideAllNotes();
    void cascadeAllNotes();
    void saveAllNotes();

    // The layout of buttons, list and status panels for the current client size.
    void layoutChildren() override;
    // A warning that stays in view below the list, above the status panels, while text is not
    // empty; details are its tooltip.
    void setLastingWarning(const QString &text, const QString &details = {});
    QString lastingWarning() const;
    // The main window's key handling; true when the key was taken.
    bool handleKeyRelease(int key, Qt::KeyboardModifiers modifiers);
    bool keyUpRefresh() const;
    // Opening "&File": the items that need a note follow whether there is one.
    void updateFileMenu();

    void refreshMainState() override;
    // CommandHost
    void applyViewSettings(int first, int last) override;
    void hideTopmostNotes() override;
    void showTopmostNotes() override;
    // The window of note n, hidden.
    NoteWindow *createNoteWindow(int n) override;
    void activateMainWindow() override;
    void closeWindow() override;

    // NoteHost
    int selectedListLine() const override;
    void selectListLine(int line) override;
    bool hintsEnabled() const override;
    bool mainKeyUp(int key, Qt::KeyboardModifiers modifiers) override;
    void runCommand(Command command) override;
    void clearKeyUpRefresh() override;
    void bringUpMainWindow() override;
    void closeMainWindow() override;
    QWindow *applicationWindow() override;

signals:
    // A note window was made, for the classes that connect its popup items.
    void noteWindowCreated(NoteWindow *note);
    // Every note is about to be written, and then was: by Save All, or at the close.
    void aboutToSaveNotes();
    void notesSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createMenus();
    void createHandlers();
    // A command's menu item, and its speed button when it has one.
    void enableItem(Command command, bool on);
    void enableButton(Command command, bool on);
    bool loadNotes();
    void minimizeWithApplication(bool minimized);

    AppContext &m_ctx;
    // Made first and destroyed last: the window's events reach it while its parts are made and
    // destroyed.
    std::unique_ptr<MainWindowPlacement> m_placement;
    QWidget *m_client = nullptr;
    NoteListBox *m_lstOnFile = nullptr;
    PanelStatusBar *m_stbMain = nullptr;
    QLabel *m_lblWarning = nullptr;
    std::unique_ptr<MainToolbar> m_toolbar;
    std::unique_ptr<MenuTree> m_menu;
    std::unique_ptr<NoteCommands> m_commands;
    std::unique_ptr<ArrangeCommands> m_arrange;
    std::unique_ptr<ViewOptions> m_view;
    std::unique_ptr<MainKeys> m_keys;
    std::unique_ptr<AlarmSound> m_alarmSound;
    std::unique_ptr<MainAlarmHost> m_alarmHost;
    std::unique_ptr<AlarmScheduler> m_scheduler;
    MainOutputHost *m_output = nullptr;
    FindCommands *m_find = nullptr;
    MainCommands *m_mainCommands = nullptr;
    ShutdownSave *m_shutdown = nullptr;
    std::unique_ptr<CommandHandlers> m_handlers;
    ApplicationHints *m_hints = nullptr;
    // The hidden window that stands for the whole application and owns the ordinary notes.
    std::unique_ptr<QWidget> m_applicationWindow;
    std::unique_ptr<NoteWindows> m_windows;
    bool m_settingsReadFailed = false;
    // Set once the window took its bounds from the settings: only then are its bounds the
    // stored ones moved by the person, to be written back at the close.
    bool m_placedFromSettings = false;
    bool m_closed = false;
    bool m_minimized = false;
};
