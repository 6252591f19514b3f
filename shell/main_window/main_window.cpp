/*
 * Ties the note table, the note windows and the command handlers to one main window. The
 * constructor makes the widgets, then the menus, then the handlers, and start() must follow to
 * read the settings, load the notes and show the window. Menu items and speed buttons lead to
 * runCommand(), which looks up the handler and reports errors. Changes in the note table come back
 * through refreshMainState(), which keeps the count, the selection and the enabled commands in
 * step. Closing goes through closeEvent(), where the save decides whether the program may end.
 */
#include "shell/main_window/main_window.h"

#include "alarm/alarm_scheduler.h"
#include "alarm/alarm_sound.h"
#include "menus/menu_tree.h"
#include "note/note_editor.h"
#include "note/note_popup_menu.h"
#include "note/note_window.h"
#include "note/topmost_notes.h"
#include "platform/files/app_error.h"
#include "platform/files/folder_files.h"
#include "platform/widgets/panel_status_bar.h"
#include "shell/commands/arrange_commands.h"
#include "shell/commands/command_table.h"
#include "shell/commands/find_commands.h"
#include "shell/commands/main_commands.h"
#include "shell/commands/note_commands.h"
#include "shell/commands/note_format_menu.h"
#include "shell/list/note_list_box.h"
#include "shell/list/note_list_model.h"
#include "shell/main_window/application_hints.h"
#include "shell/main_window/main_alarm_host.h"
#include "shell/main_window/main_keys.h"
#include "shell/main_window/main_output_host.h"
#include "shell/main_window/main_toolbar.h"
#include "shell/main_window/main_window_placement.h"
#include "shell/main_window/view_options.h"
#include "shell/settings/note_defaults.h"
#include "shell/startup/app_context.h"
#include "shell/startup/installer_mode.h"
#include "shell/startup/shutdown_save.h"
#include "shell/sync/shared_folder_intake.h"
#include "shell/sync/shared_folder_saver.h"
#include "shell/windows/note_windows.h"
#include "store/note.h"
#include "store/program_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

namespace {

const QString writeProtectedQuestion = QStringLiteral(
    "You are running %1 from a drive that is write-protected.\n"
    "Therefore, any changes you make cannot be saved.\n"
    "We recommend that you run setup and install this application on your harddisk.\n"
    "Do you want to continue?");

// The commands that need a note in the list: their menu items and speed buttons.
const Command commandsNeedingANote[] = {
    Command::DelQuickNote, Command::PrintQuickNote, Command::PrintListOfNotes, Command::SaveAll,
    Command::HideAll,      Command::ShowAll,        Command::CascadeAll,       Command::DeleteAll};
// The File items that opening the menu enables exactly when there is a note.
const Command fileItemsNeedingANote[] = {Command::OpenInExternalEditor,
                                         Command::SetAlarm,
                                         Command::Edit,
                                         Command::SaveAll,
                                         Command::HideAll,
                                         Command::ShowAll,
                                         Command::CascadeAll,
                                         Command::DeleteAll};

} // namespace

MainWindow::MainWindow(AppContext &context)
    : m_ctx(context),
      m_placement(std::make_unique<MainWindowPlacement>(*this, *context.services.screen, [this] {
          // Runs whenever the placement reports a new step, which the program state keeps in one
          // byte. It reads m_placement, which is not set until the placement's constructor has
          // returned, so that constructor must not call it.
          m_ctx.state.cascadeStep = static_cast<std::uint8_t>(m_placement->cascadeStep());
      }))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppContext::applicationTitle);
    // With CustomizeWindowHint the parts of the title bar are named one by one; the maximize
    // button is left out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    setFont(font);

    m_applicationWindow = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_applicationWindow->setWindowTitle(AppContext::applicationTitle);
    m_applicationWindow->winId(); // a native window, so that notes can name it as owner

    m_hints = new ApplicationHints(this);
    m_windows = std::make_unique<NoteWindows>(m_ctx.table);
    // The order matters: the handlers take references to the list, the status bar and the menu
    // tree, so those must exist before createHandlers() runs.
    createWidgets();
    createMenus();
    createHandlers();
}

MainWindow::~MainWindow()
{
    // Released in the body, while the handlers, the list and the menus still exist. From here on
    // m_windows is null, so nothing destroyed later may call noteWindow() or noteWindows().
    m_windows.reset();
}

void MainWindow::createWidgets()
{
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    // eventFilter() watches for the client area's resizes and lays the children out again.
    m_client->installEventFilter(this);
    // The lambda looks up the handlers at the click, so the buttons can be made before
    // createHandlers() has run.
    m_toolbar = std::make_unique<MainToolbar>(m_client, [this](Command c) { runCommand(c); });
    m_lstOnFile = new NoteListBox(new NoteListModel(m_ctx.table, this), m_client);
    m_lstOnFile->setGeometry(12, 63, 238, 212);
    // The list's model listens first, so that the rows are in step when the state follows.
    auto follow = [this] { refreshMainState(); };
    connect(&m_ctx.table, &NoteTable::notesInserted, this, follow);
    connect(&m_ctx.table, &NoteTable::notesRemoved, this, follow);
    connect(&m_ctx.table, &NoteTable::noteChanged, this, [follow](int, NoteChanges what) {
        // Print needs a note with text.
        if (what & NoteChange::Text)
            follow();
    });
    m_lstOnFile->installEventFilter(this);
    // A mouse release on the list takes the same road as a released key, with its code in place of
    // the key, so MainKeys decides about both.
    connect(
        m_lstOnFile, &NoteListBox::mouseUp, this,
        [this](int code, Qt::KeyboardModifiers modifiers) { handleKeyRelease(code, modifiers); });

    // The status bar's panels are the design's and full; a warning that must stay readable gets
    // a place of its own.
    m_lblWarning = new QLabel(m_client);
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    // Plain text keeps a "<" in a message or file name as it is, instead of reading it as markup.
    m_lblWarning->setTextFormat(Qt::PlainText);
    m_lblWarning->setWordWrap(true);
    m_lblWarning->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblWarning->setMargin(2);
    m_lblWarning->setAutoFillBackground(true);
    // Background and text colour are set together, so the warning stays readable under a dark
    // colour scheme as well.
    QPalette warning = m_lblWarning->palette();
    warning.setColor(QPalette::Window, QColor(255, 255, 192));
    warning.setColor(QPalette::WindowText, Qt::black);
    m_lblWarning->setPalette(warning);
    m_lblWarning->hide();

    m_stbMain = new PanelStatusBar(3, 0, this);
    m_stbMain->setObjectName(QStringLiteral("stbMain"));
    m_stbMain->setFixedHeight(19);
    setStatusBar(m_stbMain);

    // dlgOpen as the main window defines it; Open a File sets only its title and filter.
    OpenDialog &open = *m_ctx.services.openDialog;
    open.filterIndex = 1;
    open.defaultExtension = QStringLiteral("TXT");
    open.options = {true, true, true};

    // This size holds until start() applies the stored bounds. When the settings cannot be read,
    // the window is shown with it.
    resize(258, 325);
    setMinimumSize(MainWindowPlacement::minimumOuterSize);
}

void MainWindow::createMenus()
{
    m_menu = std::make_unique<MenuTree>(menuBar(), CommandTable::menuRows());
    // The command is copied into the lambda under a name of its own, because a structured binding
    // cannot be captured directly before C++20.
    for (const auto &[item, command] : m_menu->commandItems())
        connect(item, &QAction::triggered, this, [this, c = command] { runCommand(c); });
    connect(m_menu->action(Command::File)->menu(), &QMenu::aboutToShow, this,
            &MainWindow::updateFileMenu);
}

void MainWindow::createHandlers()
{
    AppContext &c = m_ctx;
    m_commands = std::make_unique<NoteCommands>(c.table, c.state, *c.folder, c.services, c.settings,
                                                *m_lstOnFile, *this);
    m_arrange =
        std::make_unique<ArrangeCommands>(c.table, c.state, c.services, *m_lstOnFile, *this);
    m_view = std::make_unique<ViewOptions>(c.settings, c.table, c.state, c.services, *m_menu,
                                           *m_hints, *this);
    // MainKeys works on the note commands, so m_commands has to be made before it.
    m_keys = std::make_unique<MainKeys>(c.table, c.services, *m_lstOnFile, *m_commands, *this);
    // A child of the window, unlike the handlers held by unique_ptr: Qt deletes it in the base
    // class destructor, after those members are gone. Its destructor must not rely on them.
    m_output = new MainOutputHost(c, *m_lstOnFile, *this, this);
    AlarmSound::Items soundItems = {m_menu->action(Command::AlarmNoSound),
                                    m_menu->action(Command::AlarmWindowsDefault),
                                    m_menu->action(Command::AlarmCustomSound)};
    m_alarmSound = std::make_unique<AlarmSound>(
        c.settings.soundIndex, c.settings.soundFile, c.services, soundItems,
        AlarmSound::Callbacks{[this] { hideTopmostNotes(); }, [this] { showTopmostNotes(); }});
    m_find = new FindCommands(c.table, *this, *c.services.findDialogs, this);
    m_alarmHost = std::make_unique<MainAlarmHost>(*this, *this, c.table, *m_stbMain);
    // The scheduler needs both the alarm host and the alarm sound, and MainCommands below needs
    // the scheduler, which fixes the order of these lines.
    m_scheduler = std::make_unique<AlarmScheduler>(*m_alarmHost, c.services, *m_alarmSound);
    m_mainCommands = new MainCommands(c, *m_lstOnFile, *m_menu, *m_scheduler, *this, this);
    // Save All and the save at the close both pass their signals on through the window's own, so a
    // listener connects once and hears of either.
    connect(m_mainCommands, &MainCommands::aboutToSaveNotes, this, &MainWindow::aboutToSaveNotes);
    connect(m_mainCommands, &MainCommands::notesSaved, this, &MainWindow::notesSaved);
    m_shutdown = new ShutdownSave(c, *this, *m_windows, this);
    connect(m_shutdown, &ShutdownSave::aboutToSaveNotes, this, &MainWindow::aboutToSaveNotes);
    connect(m_shutdown, &ShutdownSave::notesSaved, this, &MainWindow::notesSaved);
    // Made last, because it dereferences the handlers made above. runCommand() dereferences
    // m_handlers in turn, so no command may run before this point.
    m_handlers = std::make_unique<CommandHandlers>(
        CommandHandlers{*m_commands, *m_arrange, *m_view, *m_mainCommands, m_output->commands(),
                        m_find->dialogs(), *m_alarmSound});
}

NoteWindow *MainWindow::noteWindow(int n) const
{
    return m_windows->window(n);
}

void MainWindow::runCommand(Command command)
{
    // An error must end the handler, never cross the event loop.
    try {
        // False means the table has no handler for the command; that is only logged, and the
        // person sees no message.
        if (!CommandTable::run(command, *m_handlers))
            qWarning("%s is not built yet", CommandTable::row(command).name);
    } catch (const std::exception &e) {
        m_ctx.services.messages->standardError(errorText(e));
    }
}

MainWindow::StartResult MainWindow::start()
{
    NoteTable &table = m_ctx.table;
    Services &services = m_ctx.services;
    Settings &s = m_ctx.settings;
    // Cleared at the end of a loadNotes() that succeeds. The early exits below leave it set.
    m_ctx.state.loadingNotes = true;
    try {
        s.read(*m_ctx.settingsStore);
    } catch (const AppError &e) {
        // The program runs on, empty: no notes, no timer.
        m_settingsReadFailed = true;
        services.messages->standardError(e.message());
        show();
        return StartResult::Running;
    }
    m_menu->action(Command::PrintExternally)->setChecked(s.printExternally);
    // Needs the settings read above, but comes before the flash screen, the notes and the main
    // window, none of which start() brings up in this mode.
    if (InstallerMode::requested(m_ctx.arguments)) {
        InstallerMode::run(m_ctx);
        return StartResult::Quit;
    }

    // The benchmarks run the program without one.
    const bool flash = !s.hideFlashScreen && services.about;
    if (flash)
        services.about->showFlash();
    services.cursor->hourglass();
    m_ctx.state.writeProtected = m_ctx.folder->probeWriteProtected();
    if (m_ctx.state.writeProtected) {
        // The person has to answer a question now, so the hourglass goes away; it is set again
        // once the answer is Yes.
        services.cursor->normal();
        auto answer = services.messages->show(
            MessageBoxes::Kind::Confirmation,
            writeProtectedQuestion.arg(AppContext::applicationTitle), MessageBoxes::Buttons::YesNo);
        // Every answer but Yes ends the program, also one that comes from dismissing the box.
        if (answer != MessageBoxes::Answer::Yes) {
            if (flash)
                services.about->closeFlash();
            // Lets the pending events of the closed flash screen be handled before start()
            // returns.
            QApplication::processEvents();
            return StartResult::Quit;
        }
    }
    services.cursor->hourglass();

    ApplicationHints::setTimings();
    setWindowTitle(AppContext::applicationTitle);
    // A first value, since the frame is not known before the window is on screen; it is computed
    // again after show().
    m_ctx.state.cascadeStep = static_cast<std::uint8_t>(m_placement->cascadeStep());
    m_placement->setOuterBounds(QPoint(s.left, s.top), QSize(s.width, s.height));
    m_placedFromSettings = true;
    m_view->setChecksFromSettings();
    m_alarmSound->checkAtStartUp();
    // The list and the toolbar take the restored size before the window is first shown.
    layoutChildren();

    // A sync engine may be half-way through the other machine's changes while the notes load.
    m_ctx.folder->setShared(SharedFolderSaver::isShared(m_ctx.notesFolder));
    const bool loaded = loadNotes();
    if (flash)
        services.about->closeFlash();
    // A failed load still leaves a running program with its main window, but the alarms are not
    // started and no shared-folder classes are made.
    if (!loaded) {
        services.cursor->normal();
        show();
        return StartResult::Running;
    }

    show();
    activateWindow();
    raise();
    // The frame is known once the window is on screen.
    m_ctx.state.cascadeStep = static_cast<std::uint8_t>(m_placement->cascadeStep());
    if (table.noteCount() == 0) {
        // The first note must not take the front from the main window: activations wait for
        // the window manager to map each window, and the note's would come last.
        m_commands->newNote(NoteCommands::Activation::Leave);
        raise();
    }
    // Started once the notes are loaded and their windows exist, so an alarm that is due finds its
    // note.
    m_scheduler->start();
    if (SharedFolderSaver::isShared(m_ctx.notesFolder)) {
        // The intake takes a reference to the saver, so the saver is made first.
        auto *saver = new SharedFolderSaver(this, table, m_ctx.state, *m_ctx.folder);
        new SharedFolderIntake(*this, m_ctx, *saver);
    }
    // show() only asks for the window and its mapping may follow later, so the placement waits for
    // that before it minimizes.
    if (s.runMinimized)
        m_placement->minimizeOnceMapped();
    services.cursor->normal();
    return StartResult::Running;
}

bool MainWindow::loadNotes()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    // Not used by name again, but it lives until the function returns and so spans the
    // renumbering, the load and the reconciling. It must not be dropped as an unused variable.
    FolderFiles::Listing listing(folder.files());
    folder.renumber();
    // Called with a note's number by both loadAll() and takeIn(). The note must already be in the
    // table, because createNoteWindow() reads table.note(n). The stored bounds, state and time go
    // into a window that stays hidden until all notes are in.
    auto loaded = [this](int n) {
        NoteWindow *w = createNoteWindow(n);
        w->setBounds(w->note().bounds);
        w->setWindowStateCode(w->note().windowState);
        w->showUpdateTime(w->note().updated);
        w->followText();
    };
    const auto defaults = NoteDefaults::document(m_ctx.settings);
    NoteFolder::LoadResult result = folder.loadAll(*defaults, loaded);
    // Reconciling and taking in other versions wait for a load without error.
    if (result.error.isEmpty()) {
        // The other versions a sync tool kept of notes changed on two machines are notes too.
        folder.reconcile();
        folder.takeIn(*defaults, loaded);
    }
    // Set before the error is looked at, so after a failed load the panel shows how many notes did
    // get into the table.
    m_stbMain->setText(0, QString::number(table.noteCount()) + QStringLiteral(" Notes"));
    if (!result.error.isEmpty()) {
        m_ctx.services.cursor->normal();
        // The file goes on a line of its own: an error "Cannot read" becomes "Cannot read." with
        // the file name below it.
        m_ctx.services.messages->standardError(result.error + QLatin1Char('.') + QLatin1Char('\n') +
                                               result.file);
        return false;
    }

    // Both ends are included and count from 1; an empty folder gives the range 1 to 0, which holds
    // no note.
    applyViewSettings(1, table.noteCount());
    // Comes after the windows have received their stored bounds and view settings, so the flag is
    // still off while loading sizes them.
    m_ctx.state.noteResizeEnabled = true;
    // With runMinimized the notes are loaded in full but not shown here.
    if (!m_ctx.settings.runMinimized) {
        for (int n = 1; n <= table.noteCount(); ++n)
            if (table.note(n).visible)
                // The main window takes the focus at the end.
                noteWindow(n)->showWithoutActivating();
    }
    // List lines and notes share their numbers, so the selected line is the current note; 0 stands
    // for no selection.
    table.currentNote = m_lstOnFile->selectedLine();
    m_ctx.state.loadingNotes = false;
    return true;
}

NoteWindow *MainWindow::createNoteWindow(int n)
{
    auto *w =
        new NoteWindow(NoteContext{m_ctx.table, m_ctx.state, *m_ctx.folder, m_ctx.services, this},
                       m_ctx.table.note(n));
    w->editorControl()->setHideSelection(false);
    // Text without a format of its own shows the defaults from the start, and the editor has its
    // final wrapping before a loaded text is laid out in it.
    m_view->applyToNote(*w, ViewOptions::Font::Apply);
    // Most notes never open their popup: its items are wired once it exists.
    connect(w, &NoteWindow::popupBuilt, this, [this, w](NotePopupMenu *popup) {
        new NoteFormatMenu(*w, m_ctx.table, m_ctx.services, m_ctx.settings, *this);
        // The popup follows the rule of the main menu: an item whose command is not built cannot
        // be chosen.
        for (const auto &[item, command] : popup->commandItems())
            if (!CommandTable::isBuilt(command))
                item->setEnabled(false);
    });
    // Registered before the signal goes out, so that a listener can already find the window
    // through noteWindow().
    m_windows->add(w);
    emit noteWindowCreated(w);
    return w;
}

// This method and the seven after it call their handlers directly. Errors are not caught as in
// runCommand() but reach the caller.
void MainWindow::newQuickNote()
{
    m_commands->newNote();
}

void MainWindow::openFile()
{
    m_commands->openFile();
}

void MainWindow::deleteNote()
{
    m_commands->deleteNote();
}

void MainWindow::deleteAllNotes()
{
    m_commands->deleteAll();
}

void MainWindow::showAllNotes()
{
    m_arrange->showAll();
}

void MainWindow::hideAllNotes()
{
    m_arrange->hideAll();
}

void MainWindow::cascadeAllNotes()
{
    m_arrange->cascadeAll();
}

void MainWindow::saveAllNotes()
{
    m_mainCommands->saveAll();
}

void MainWindow::layoutChildren()
{
    // Take a client area of 250 by 280 under a 19-pixel status bar: clientHeight is 299. With the
    // toolbar shown t is 28, the list is 299 - 12 - 19 - 28 = 240 tall and reaches from 34 to 274.
    // With it hidden t is 0 and the list reaches from 6 to 274, so the gap at the bottom stays 6.
    int clientWidth = m_client->width();
    // The client area reaches down to the window's bottom edge, status bar included.
    int clientHeight = m_client->height() + m_stbMain->height();
    int t = m_toolbar->place(clientWidth, m_ctx.settings.mainToolbar);
    int listHeight = clientHeight - 12 - m_stbMain->height() - t;
    // isHidden() tells whether the label itself was hidden, so it is right even before the main
    // window is shown, when isVisible() would be false. In the example above a warning 40 high
    // lies from 234 to 274, and the list shrinks from 240 to 194 and ends at 228. The maximum
    // keeps a very low window from giving a negative height.
    if (!m_lblWarning->isHidden()) {
        const int h = m_lblWarning->heightForWidth(clientWidth - 12);
        m_lblWarning->setGeometry(6, m_client->height() - 6 - h, clientWidth - 12, h);
        listHeight = std::max(0, listHeight - h - 6);
    }
    m_lstOnFile->setGeometry(6, t + 6, clientWidth - 12, listHeight);
    m_stbMain->setPanelWidths(clientWidth / 3);
}

void MainWindow::setLastingWarning(const QString &text, const QString &details)
{
    // Repeating the same warning costs no new layout. The last test compares visibility with the
    // text: an empty text must go with a hidden label, so a label in the wrong state is still put
    // right.
    if (text == m_lblWarning->text() && details == m_lblWarning->toolTip() &&
        text.isEmpty() == m_lblWarning->isHidden())
        return;
    m_lblWarning->setText(text);
    m_lblWarning->setToolTip(details);
    m_lblWarning->setVisible(!text.isEmpty());
    layoutChildren();
}

QString MainWindow::lastingWarning() const
{
    return m_lblWarning->isHidden() ? QString() : m_lblWarning->text();
}

bool MainWindow::handleKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    return m_keys->handleKeyRelease(key, modifiers);
}

bool MainWindow::keyUpRefresh() const
{
    return m_keys->keyUpRefresh;
}

void MainWindow::updateFileMenu()
{
    // Print Quick Note is left out because it depends on the note's text as well;
    // refreshMainState() takes care of it.
    for (Command c : fileItemsNeedingANote)
        enableItem(c, m_ctx.table.noteCount() > 0);
}

void MainWindow::refreshMainState()
{
    NoteTable &table = m_ctx.table;
    m_stbMain->setText(0, QString::number(table.noteCount()) + QStringLiteral(" Notes"));
    auto enable = [this](bool on, bool print) {
        // The loop also sets Print Quick Note, so the two lines after it must come later: they
        // narrow its state to notes with text.
        for (Command c : commandsNeedingANote) {
            enableItem(c, on);
            enableButton(c, on);
        }
        enableItem(Command::PrintQuickNote, print);
        enableButton(Command::PrintQuickNote, print);
    };
    if (m_lstOnFile->count() == 0) {
        enable(false, false);
        return;
    }
    if (m_lstOnFile->selectedLine() == 0)
        m_lstOnFile->selectLine(1);
    int n = m_lstOnFile->selectedLine();
    NoteWindow *w = noteWindow(n);
    // With an empty note selected, Delete is enabled and Print is not. A note whose window is not
    // made yet counts as one without text.
    enable(true, w && !w->document()->isEmpty());
}

// The command must have a menu item, as the action is used without a test.
void MainWindow::enableItem(Command command, bool on)
{
    // A command that is not built yet stays disabled.
    m_menu->action(command)->setEnabled(on && CommandTable::isBuilt(command));
}

void MainWindow::enableButton(Command command, bool on)
{
    // Some commands have a menu item but no button, Delete All and Print List of Notes among them;
    // for those nothing happens.
    if (QToolButton *button = m_toolbar->button(command))
        button->setEnabled(on && CommandTable::isBuilt(command));
}

void MainWindow::applyViewSettings(int first, int last)
{
    m_view->applyViewSettings(first, last);
}

void MainWindow::hideTopmostNotes()
{
    TopmostNotes::hide(m_windows->inNoteOrder(), *this, m_ctx.state, *m_ctx.services.cursor);
}

void MainWindow::showTopmostNotes()
{
    TopmostNotes::show(m_windows->inNoteOrder(), *this, m_ctx.state, *m_ctx.services.cursor);
}

int MainWindow::selectedListLine() const
{
    return m_lstOnFile->selectedLine();
}

void MainWindow::selectListLine(int line)
{
    m_lstOnFile->selectLine(line);
}

bool MainWindow::hintsEnabled() const
{
    return m_ctx.settings.hints;
}

bool MainWindow::mainKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    return handleKeyRelease(key, modifiers);
}

void MainWindow::clearKeyUpRefresh()
{
    m_keys->keyUpRefresh = false;
}

void MainWindow::bringUpMainWindow()
{
    if (isMinimized())
        showNormal();
    // Takes off the maximized state too, so the window comes up at its normal size.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
    m_lstOnFile->setFocus();
}

void MainWindow::activateMainWindow()
{
    activateWindow();
}

void MainWindow::closeWindow()
{
    close();
}

void MainWindow::closeMainWindow()
{
    // closeEvent() may refuse the close; the main window is then left in front with the focus on
    // its list, which closeWindow() does not see to.
    activateWindow();
    m_lstOnFile->setFocus();
    close();
}

QWindow *MainWindow::applicationWindow()
{
    // Not null, because the constructor's winId() call made the native window.
    return m_applicationWindow->windowHandle();
}

bool MainWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        m_placement->fitOnActivation();
        break;
    case QEvent::WindowDeactivate:
        if (m_keys) // not while the window's parts are destroyed
            m_keys->forgetPresses();
        break;
    case QEvent::Show:
        // The window is told when it is mapped; the widget is not.
        if (windowHandle())
            windowHandle()->installEventFilter(this);
        m_placement->takeFrameIntoAccount();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        m_placement->movedOrResized(*e);
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

void MainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    bool minimized = windowState() & Qt::WindowMinimized;
    // A state change is also sent for maximizing and the like. Comparing with the last known value
    // hides or brings back the notes once for each real change.
    if (minimized != m_minimized) {
        m_minimized = minimized;
        minimizeWithApplication(minimized);
    }
}

void MainWindow::minimizeWithApplication(bool minimized)
{
    // Notes kept on top stay on the screen; every other note goes and comes with the
    // application.
    for (NoteWindow *w : m_windows->inNoteOrder()) {
        if (!w || w->keepOnTop())
            continue;
        if (minimized)
            w->hideWithApplication();
        else
            w->showWithApplication();
    }
    // The notes come back as new windows, which window managers put on top: the main window
    // the person restored would be left active behind them.
    if (!minimized)
        raise();
}

void MainWindow::keyPressEvent(QKeyEvent *e)
{
    m_keys->keyPressed(e->key());
    QMainWindow::keyPressEvent(e);
}

void MainWindow::keyReleaseEvent(QKeyEvent *e)
{
    // The order of the tests counts: a held key sends repeated releases, and these must not use up
    // the press that MainKeys has on record. A release that is not taken goes on to the base
    // class.
    if (!e->isAutoRepeat() && m_keys->takePress(e->key()) &&
        handleKeyRelease(e->key(), e->modifiers()))
        return;
    QMainWindow::keyReleaseEvent(e);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    // Only observed: the event still goes on to the window.
    if (watched == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed())
        m_placement->exposed();
    if (watched == m_client && e->type() == QEvent::Resize) {
        layoutChildren();
    } else if (watched == m_lstOnFile && e->type() == QEvent::KeyPress) {
        // The press is recorded but not swallowed, so the arrow keys still move the selection in
        // the list.
        m_keys->keyPressed(static_cast<QKeyEvent *>(e)->key());
    } else if (watched == m_lstOnFile && e->type() == QEvent::KeyRelease) {
        // The list has no use for released keys; the main window sees them all, first.
        auto *key = static_cast<QKeyEvent *>(e);
        if (!key->isAutoRepeat() && m_keys->takePress(key->key()))
            handleKeyRelease(key->key(), key->modifiers());
        // Ends the release here, taken or not; otherwise it could travel up to keyReleaseEvent()
        // and be handled there again.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once a close has succeeded, m_closed skips the save for any later close event, such as one
    // that QApplication::quit() sends to the windows still open. Without bounds from the settings,
    // nullopt tells the save that there are none to store.
    if (m_closed ||
        m_shutdown->saveBeforeClose(m_placedFromSettings ? std::optional(m_placement->outerBounds())
                                                         : std::nullopt)) {
        m_closed = true;
        event->accept();
        if (m_ctx.services.helpViewer) // the benchmarks run the program without one
            m_ctx.services.helpViewer->quit();
        // Asked for outright, since note windows may still be open and the program would then not
        // end by itself with this window.
        QApplication::quit();
    } else {
        // The save did not allow the close, so the window stays open and m_closed stays false; the
        // next attempt saves again.
        event->ignore();
    }
}
