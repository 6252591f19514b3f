/*
 * Runs the main window from start-up to shutdown. FormCreate reads the settings, checks for a
 * write-protected drive, loads the notes through loadNotes and shows the window; closeEvent stores
 * the settings and notes through FormCloseQuery. Notes are numbered from 1, and note n stands on
 * list row n - 1. The note table in the context is the shared state, and its loadingNotes and
 * closingDown flags mark the phases in which code must act differently.
 */
#include "shell/main_window.h"

#include "note/note_window.h"
#include "note/zq_rich_edit.h"
#include "platform/app_error.h"
#include "platform/color_ref.h"
#include "shell/app_context.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTextDocument>

namespace {

const QString writeProtectedQuestion = QStringLiteral(
    "You are running %1 from a drive that is write-protected.\n"
    "Therefore, any changes you make cannot be saved.\n"
    "We recommend that you run SETUP.EXE and install this application on your harddisk.\n"
    "Do you want to continue?");

} // namespace

TfrmMain::TfrmMain(AppContext &context) : m_ctx(context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppContext::applicationTitle);
    createWidgets();
}

// Deletes the windows from m_allNoteWindows and not from the note table, so windows that have left
// the table go too. This runs before the base class deletes the list and the status bar.
TfrmMain::~TfrmMain()
{
    for (TfrmNote *w : m_allNoteWindows)
        delete w;
}

void TfrmMain::createWidgets()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_lstOnFile = new QListWidget(central);
    m_lstOnFile->setObjectName(QStringLiteral("lstOnFile"));
    m_lstOnFile->setGeometry(12, 63, 238, 212);

    QStatusBar *stbMain = statusBar();
    stbMain->setObjectName(QStringLiteral("stbMain"));
    stbMain->setSizeGripEnabled(false);
    stbMain->setFixedHeight(19);
    // The loop variable is a reference to the pointer, so each new label is stored in
    // m_statusPanels. The equal stretch of 1 shares the width evenly among the panels.
    for (QLabel *&panel : m_statusPanels) {
        panel = new QLabel(stbMain);
        panel->setAlignment(Qt::AlignCenter);
        stbMain->addWidget(panel, 1);
    }
    resize(258, 325);
    setMinimumSize(200, 200);
}

QString TfrmMain::statusPanel(int index) const
{
    return index >= 0 && index < 3 ? m_statusPanels[index]->text() : QString();
}

TfrmNote *TfrmMain::noteWindow(int n) const
{
    // Checks against the table's capacity and not the number of notes, so a number above noteCount
    // still reads its slot.
    if (n < 1 || n > NoteTable::capacity)
        return nullptr;
    return static_cast<TfrmNote *>(m_ctx.table.noteWindows[n]);
}

// The settings come first because the window's place, the alarm sound and the view of the notes
// depend on them. Quit is returned only from the write-protect question; a failure to read
// settings or load notes is reported and still gives Running.
TfrmMain::StartResult TfrmMain::FormCreate()
{
    NoteTable &table = m_ctx.table;
    Services &services = m_ctx.services;
    table.loadingNotes = true;
    try {
        m_ctx.settings.read(*m_ctx.settingsStore);
    } catch (const AppError &e) {
        // The program runs on, empty: no notes, no timer.
        m_settingsReadFailed = true;
        services.messages->standardError(e.message());
        return StartResult::Running;
    }

    services.cursor->hourglass();
    table.writeProtected = m_ctx.folder->probeWriteProtected();
    if (table.writeProtected) {
        // The pointer is normal while the question waits for an answer; the hourglass comes back
        // once the start-up goes on.
        services.cursor->normal();
        auto answer = services.messages->show(
            MessageBoxes::Kind::Confirmation, writeProtectedQuestion.arg(AppContext::applicationTitle),
            MessageBoxes::Buttons::YesNo);
        if (answer != MessageBoxes::Answer::Yes) {
            QApplication::processEvents();
            return StartResult::Quit;
        }
    }
    services.cursor->hourglass();

    setWindowTitle(AppContext::applicationTitle);
    // A first value, worked out before the window is on screen, so that one is set while the notes
    // load. The cast keeps the low 8 bits only.
    table.cascadeStep = static_cast<std::uint8_t>(computeCascadeStep());
    setGeometry(m_ctx.settings.Left, m_ctx.settings.Top, m_ctx.settings.Width,
                m_ctx.settings.Height);
    // setGeometry places the area inside the frame, while move places the frame's own corner. Left
    // and Top are stored from the frame in FormCloseQuery, so move has the last word on the
    // position.
    move(m_ctx.settings.Left, m_ctx.settings.Top);
    checkAlarmSound();

    // loadNotes has already shown its error when it returns false; the window then comes up with
    // the notes that did load, and no empty first note is added.
    if (!loadNotes()) {
        services.cursor->normal();
        show();
        return StartResult::Running;
    }

    show();
    activateWindow();
    raise();
    // The frame is known once the window is on screen.
    table.cascadeStep = static_cast<std::uint8_t>(computeCascadeStep());
    if (table.noteCount == 0)
        btnNewClick();
    if (m_ctx.settings.RunMinimized)
        showMinimized();
    services.cursor->normal();
    return StartResult::Running;
}

// Half the height taken by the caption, borders and menu together. With a frame 350 high, a window
// height of 325 and a menu of 25, the client part is 300 and the step is (350 - 300) / 2 = 25.
// Without a menu widget its height counts as 0.
int TfrmMain::computeCascadeStep() const
{
    int outer = frameGeometry().height();
    int client = height() - (menuWidget() ? menuWidget()->height() : 0);
    if (outer <= height()) {
        // Not managed yet: the usual caption and border.
        outer = height() + style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    return (outer - client) / 2;
}

void TfrmMain::checkAlarmSound()
{
    Settings &s = m_ctx.settings;
    // Only index 2 uses SoundFile; with other values there is no file to look for.
    if (s.SoundIndex != 2)
        return;
    if (!s.SoundFile.isEmpty() && QFileInfo::exists(s.SoundFile)) {
        m_ctx.services.sound->open(s.SoundFile);
        return;
    }
    m_ctx.services.sound->beep();
    m_ctx.services.messages->error(QStringLiteral("The sound file\n") + s.SoundFile +
                                   QStringLiteral("\ncould not be found. Please select another one."));
    // With the name cleared and the index at 1, the next check returns at once and does not report
    // the same missing file again.
    s.SoundFile.clear();
    s.SoundIndex = 1;
}

// Fills the list and the table from the note folder. Returns false after reporting a load error,
// and then leaves the notes loaded so far without applying the view settings or showing their
// windows.
bool TfrmMain::loadNotes()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    folder.renumber();
    // setListLine changes only lines that exist, so one blank line for each file is added before
    // the notes load.
    int files = folder.countFiles();
    for (int i = 0; i < files; ++i)
        m_lstOnFile->addItem(QString());
    for (int n = 1; n <= NoteTable::capacity; ++n)
        table.noteSlots[n] = 0;

    NoteFolder::LoadResult result = folder.loadAll([this](int) { return createNoteWindow(); });
    m_statusPanels[0]->setText(QString::number(table.noteCount) + QStringLiteral(" Notes"));
    // With five files and three notes loaded, the loop removes the fifth and then the fourth line.
    // takeItem only detaches the item, so it has to be deleted here.
    if (!result.error.isEmpty()) {
        // Only notes that were loaded keep a line.
        while (m_lstOnFile->count() > table.noteCount)
            delete m_lstOnFile->takeItem(m_lstOnFile->count() - 1);
        m_ctx.services.cursor->normal();
        m_ctx.services.messages->standardError(result.error + QLatin1Char('.'));
        return false;
    }

    // loadingNotes is still true at this point, so applyViewSettings leaves the default text
    // attributes of the loaded notes alone.
    applyViewSettings(1, table.noteCount);
    table.noteResizeEnabled = true;
    if (!m_ctx.settings.RunMinimized) {
        for (int n = 1; n <= table.noteCount; ++n)
            if (table.noteVisible[n])
                noteWindow(n)->show();
    }
    // Without a current row currentRow() is -1, which makes currentNote 0, a number no note has.
    table.currentNote = m_lstOnFile->currentRow() + 1;
    table.loadingNotes = false;
    return true;
}

// Used for loaded and new notes alike. Each window is entered in m_allNoteWindows, which the
// destructor relies on to delete it.
TfrmNote *TfrmMain::createNoteWindow()
{
    auto *w = new TfrmNote(NoteContext{m_ctx.table, *m_ctx.folder, m_ctx.services, this});
    w->txtNote()->setHideSelection(false);
    m_allNoteWindows.push_back(w);
    return w;
}

// Adds a note, gives it the default font and view, and puts the keyboard in its editor. At the
// limit it only shows a message and leaves the table unchanged.
void TfrmMain::btnNewClick()
{
    NoteTable &table = m_ctx.table;
    m_lstOnFile->setFocus();
    if (table.noteCount >= NoteTable::newNoteLimit) {
        m_ctx.services.messages->information(
            QStringLiteral("The maximum number of Notes has been reached."));
        return;
    }
    // While this is true applyViewSettings skips the default attributes, so they are set here
    // directly. Both ways out below clear it again.
    table.loadingNotes = true;
    try {
        TfrmNote *w = createNoteWindow();
        // append gives the note its number n, which the view settings need, so it comes before
        // them.
        int n = table.append(w, m_ctx.services.clock->now());
        w->setBounds(QRect(table.newNoteLeft, table.newNoteTop, table.newNoteWidth,
                           table.newNoteHeight));
        const Settings &s = m_ctx.settings;
        RichEdit::CharAttributes def;
        def.name = s.FontName;
        def.size = s.FontSize;
        def.color = colorFromRef(s.ForeColor);
        def.bold = s.FontBold;
        def.italic = s.FontItalic;
        def.underline = s.FontUnderline;
        def.strikeOut = s.FontStrikeOut;
        // Typed text takes the defaults without carrying them as a format of its own, so a later
        // change of the defaults reaches it too.
        w->txtNote()->setDefAttributes(def);
        applyViewSettings(n, n);
        w->show();
        w->activateWindow();
        w->txtNote()->setFocus();
        w->txtNote()->setHideSelection(false);
        w->txtNoteChange();
        refreshMainState();
        w->updateNoteStatus();
    } catch (const std::exception &e) {
        table.noteCount -= 1;
        table.loadingNotes = false;
        m_ctx.services.messages->standardError(QString::fromLocal8Bit(e.what()));
        return;
    }
    table.loadingNotes = false;
}

void TfrmMain::mnuSaveAllClick()
{
    m_ctx.services.cursor->hourglass();
    bool ok = m_ctx.folder->saveAll(NoteFolder::Requester::SaveAll);
    m_ctx.services.cursor->normal();
    if (!ok)
        m_ctx.services.messages->error(
            QStringLiteral("Error writing to disk. Remaining Notes can not be saved."));
}

// Brings the note count up to date and makes sure that a list with lines has a current one, taking
// the first when there is none.
void TfrmMain::refreshMainState()
{
    m_statusPanels[0]->setText(QString::number(m_ctx.table.noteCount) + QStringLiteral(" Notes"));
    if (m_lstOnFile->count() == 0)
        return;
    if (m_lstOnFile->currentRow() < 0)
        m_lstOnFile->setCurrentRow(0);
}

// Applies the settings to notes first to last, both included; a range such as 1 to 0, from an
// empty table, does nothing. Numbers that are not live are skipped.
void TfrmMain::applyViewSettings(int first, int last)
{
    const Settings &s = m_ctx.settings;
    NoteTable &table = m_ctx.table;
    m_ctx.services.cursor->hourglass();
    for (int n = first; n <= last; ++n) {
        if (!table.isLive(n))
            continue;
        TfrmNote *w = noteWindow(n);
        TZQRichEdit *editor = w->txtNote();
        // The editor stays hidden while its colours, scroll bars and wrapping change, and is shown
        // again once the layout is done.
        editor->hide();
        if (!table.loadingNotes) {
            RichEdit::CharAttributes def;
            def.name = s.FontName;
            def.size = s.FontSize;
            def.color = colorFromRef(s.ForeColor);
            def.bold = s.FontBold;
            def.italic = s.FontItalic;
            def.underline = s.FontUnderline;
            def.strikeOut = s.FontStrikeOut;
            editor->setDefAttributes(def);
        }
        editor->setBackgroundColor(colorFromRef(s.BackColor));
        // Word wrap follows the horizontal bar: values 0 and 1 have none and wrap, 2 and 3 have
        // one and keep long lines whole. Other values leave the editor as it is.
        switch (s.Scrollbar) {
        case 0:
            editor->setScrollBars(RichEdit::ScrollBars::None);
            editor->setWordWrap(true);
            break;
        case 1:
            editor->setScrollBars(RichEdit::ScrollBars::Vertical);
            editor->setWordWrap(true);
            break;
        case 2:
            editor->setScrollBars(RichEdit::ScrollBars::Horizontal);
            editor->setWordWrap(false);
            break;
        case 3:
            editor->setScrollBars(RichEdit::ScrollBars::Both);
            editor->setWordWrap(false);
            break;
        default:
            break;
        }
        w->stbNote()->setVisible(s.ShowDateTime);
        // Comes after the status bar is shown or hidden, since that changes the room the note has
        // for its editor.
        w->FormResize();
        editor->show();
    }
    m_ctx.services.cursor->normal();
}

int TfrmMain::listLineCount() const { return m_lstOnFile->count(); }

void TfrmMain::appendListLine(const QString &text) { m_lstOnFile->addItem(text); }

void TfrmMain::setListLine(int line, const QString &text)
{
    // item() gives null for a row outside the list, so an unknown line number is ignored.
    if (QListWidgetItem *item = m_lstOnFile->item(line - 1))
        item->setText(text);
}

void TfrmMain::selectListLine(int line) { m_lstOnFile->setCurrentRow(line - 1); }

// A list widget paints its rows on its viewport, so the update has to go there.
void TfrmMain::repaintList() { m_lstOnFile->viewport()->update(); }

bool TfrmMain::hintsEnabled() const { return m_ctx.settings.Hints; }

bool TfrmMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(e);
}

// Brings the window back within the screen each time it is activated. The size is cut first,
// because the position is worked out from the reduced size. On a screen 1024 wide, a frame 300
// wide at 900 would end at 1200, so its left edge moves to 724.
void TfrmMain::FormActivate()
{
    QSize screen = m_ctx.services.screen->size();
    QRect r = frameGeometry();
    int w = std::min(r.width(), screen.width());
    int h = std::min(r.height(), screen.height());
    int left = r.left(), top = r.top();
    if (left + w > screen.width())
        left = screen.width() - w;
    if (top + h > screen.height())
        top = screen.height() - h;
    // resize takes the size without the frame, so only the excess is subtracted: a frame 1100 wide
    // on a screen of 1024 makes the window 76 narrower.
    if (w != r.width() || h != r.height())
        resize(width() - (r.width() - w), height() - (r.height() - h));
    if (left != r.left() || top != r.top())
        move(left, top);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // m_closed lets a further close event through without saving everything a second time.
    if (m_closed || FormCloseQuery()) {
        m_closed = true;
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
    }
}

// Stores the settings and then the notes. Returns false, which keeps the window open, only when
// writing the settings fails with an IoError and the answer is not Yes.
bool TfrmMain::FormCloseQuery()
{
    NoteTable &table = m_ctx.table;
    table.closingDown = true;
    m_ctx.services.cursor->hourglass();
    // A minimized, maximized or hidden window does not overwrite the stored place, so the next
    // start uses the last normal one.
    if (windowState() == Qt::WindowNoState && isVisible()) {
        QRect r = frameGeometry();
        m_ctx.settings.Left = r.left();
        m_ctx.settings.Top = r.top();
        m_ctx.settings.Width = r.width();
        m_ctx.settings.Height = r.height();
    }
    if (!table.writeProtected) {
        try {
            m_ctx.settings.write(*m_ctx.settingsStore);
        } catch (const IoError &) {
            m_ctx.services.cursor->normal();
            auto answer = m_ctx.services.messages->show(
                MessageBoxes::Kind::Error,
                QStringLiteral("An error occurred while trying to save the notes.\n"
                               "The disk is either full or write-protected!\n"
                               "Do you want to continue?"),
                MessageBoxes::Buttons::YesNo);
            // The settings live apart from the notes, so going on still saves every note; No
            // keeps the program running rather than ending it with the notes unsaved.
            if (answer != MessageBoxes::Answer::Yes) {
                // The program goes on running, so the flag set at the top has to be taken back.
                table.closingDown = false;
                return false;
            }
            m_ctx.services.cursor->hourglass();
        } catch (const AppError &e) {
            // Other errors are only reported; the close goes on and the notes are still saved.
            m_ctx.services.messages->standardError(e.message());
        }
    }
    saveNotesAtShutdown();
    m_ctx.services.cursor->normal();
    return true;
}

// Hides all notes first, then saves and closes them one by one. The first loop uses noteWindow(n)
// unchecked, so each number up to noteCount must have a window.
void TfrmMain::saveNotesAtShutdown()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    folder.beginFullSave();
    for (int n = 1; n <= table.noteCount; ++n)
        noteWindow(n)->hide();
    for (int n = 1; n <= table.noteCount; ++n) {
        if (table.noteSlots[n] <= 0)
            continue;
        try {
            folder.saveNote(n, NoteFolder::Requester::Shutdown);
        } catch (const IoError &) {
            // The first IoError ends the loop, so a full disk gives one message and not one for
            // each remaining note.
            m_ctx.services.cursor->normal();
            m_ctx.services.messages->error(
                QStringLiteral("Error writing to disk. Remaining Notes cannot be saved."));
            return;
        }
        noteWindow(n)->close();
    }
}
