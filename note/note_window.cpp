#include "note/note_window.h"

#include "note/note_caption.h"
#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_keys.h"
#include "note/note_popup_commands.h"
#include "note/note_popup_menu.h"
#include "note/window_frame.h"
#include "platform/files/app_error.h"
#include "platform/services/services.h"
#include "platform/text/rich_text_properties.h"
#include "platform/widgets/accessible_role.h"
#include "platform/widgets/panel_status_bar.h"
#include "platform/x11/frame_extents.h"
#include "platform/x11/native_geometry.h"
#include "platform/x11/window_state_hints.h"
#include "platform/x11/window_title.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>

namespace {

// The frame a window manager puts around a note, learned from the first note shown with one, so
// that stored outer bounds give the same window on every start.
QMargins g_frameMargins;
// The window manager is asked for the frame once, before the first note is placed; one that
// does not tell frames before it frames a window is watched framing the first note shown.
bool g_frameAsked = false;
bool g_frameAwaited = false;

constexpr QSize minimumOuterSize{200, 100};

QString statusTime(DateTime t)
{
    return t.shortDate() + QStringLiteral(" - ") + t.shortTime();
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

NoteWindow::NoteWindow(NoteContext context, Note &note, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(context), m_note(note),
      m_keys(std::make_unique<NoteKeys>(*this, context))
{
    setWindowFlags(windowFlagsFor(Stacking::Ordinary));
    // A tool window of Qt's would be read as a mere filler, not as a window of its own.
    AccessibleRole::give(this, QAccessible::Window);
    setMinimumSize(minimumOuterSize);
    resize(402, 215);
    // How long a window manager may take to put a note where it was asked to be.
    m_settling.setSingleShot(true);
    m_settling.setInterval(1000);
    connect(&m_settling, &QTimer::timeout, this, [this] { m_boundsPending = false; });

    m_txtNote = new NoteEditor(this);
    m_txtNote->setTabChangesFocus(false);
    m_txtNote->setWordWrap(false);
    m_txtNote->setToolTipDuration(10000);
    m_txtNote->setContextMenuPolicy(Qt::CustomContextMenu);
    m_txtNote->installEventFilter(this);
    connect(m_txtNote, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { openPopup(m_txtNote->mapToGlobal(pos)); });

    m_stbNote = new PanelStatusBar(2, 50, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_txtNote, 1);
    layout->addWidget(m_stbNote);
    setFocusProxy(m_txtNote);

    connect(m_txtNote, &QTextEdit::textChanged, this, &NoteWindow::followText);
    // The status bar shows the note as the table has it, whoever changed it.
    connect(&m_ctx.table, &NoteTable::noteChanged, this, [this](int n, NoteChanges what) {
        if (&m_ctx.table.note(n) != &m_note)
            return;
        if (what & NoteChange::Updated)
            showUpdateTime(m_note.updated);
        if (what & NoteChange::Alarm)
            updateNoteStatus();
    });
}

NoteWindow::~NoteWindow() = default;

NotePopupMenu *NoteWindow::popupMenu()
{
    if (!m_popup) {
        m_popup = new NotePopupMenu(this);
        m_popup->action(PopupItem::KeepOnTop)->setChecked(m_keepOnTop);
        m_popupCommands = new NotePopupCommands(*this, *m_popup, *m_txtNote, m_ctx);
        emit popupBuilt(m_popup);
    }
    return m_popup;
}

Qt::WindowFlags NoteWindow::windowFlagsFor(Stacking stacking)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (stacking == Stacking::KeptOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QStatusBar *NoteWindow::stbNote() const
{
    return m_stbNote;
}

QString NoteWindow::statusPanel(int index) const
{
    return m_stbNote->text(index);
}

int NoteWindow::statusPanelWidth(int index) const
{
    return m_stbNote->panelWidth(index);
}

QAction *NoteWindow::popAction(PopupItem item)
{
    return popupMenu()->action(item);
}

int NoteWindow::noteNumber() const
{
    return m_ctx.table.numberOf(m_note);
}

NoteEditor *NoteWindow::txtNote()
{
    takePendingDocument();
    return m_txtNote;
}

QTextDocument *NoteWindow::document() const
{
    return &m_note.document();
}

void NoteWindow::adoptDocument(std::unique_ptr<QTextDocument> doc)
{
    RichText::copyDefaults(*m_txtNote->document(), *doc);
    // The editor lets go of the note's old document before it goes.
    if (!m_documentPending)
        showDocument(doc.get());
    m_note.setDocument(std::move(doc));
    // The editor reports no change for a whole new document.
    followText();
}

void NoteWindow::takePendingDocument()
{
    if (!m_documentPending)
        return;
    m_documentPending = false;
    // The editor's own document carries the defaults (font, colour) the view gave it meanwhile.
    RichText::copyDefaults(*m_txtNote->document(), m_note.document());
    showDocument(&m_note.document());
}

void NoteWindow::showDocument(QTextDocument *doc) const
{
    // A document handed over keeps an unbounded page and would first be laid out unwrapped; with
    // a null page the editor lays it out once, at its own width. A bar that comes and goes while
    // it does narrows the page and starts the layout over, so it stays put meanwhile: a text long
    // enough to cost anything needs it anyway.
    doc->setPageSize(QSizeF(0, 0));
    const Qt::ScrollBarPolicy bar = m_txtNote->verticalScrollBarPolicy();
    if (bar == Qt::ScrollBarAsNeeded)
        m_txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtNote->setDocument(doc);
    m_txtNote->setVerticalScrollBarPolicy(bar);
}

QRect NoteWindow::bounds() const
{
    return m_note.bounds;
}

void NoteWindow::setBounds(const QRect &bounds)
{
    QSize desktop = m_ctx.services.screen->desktopSize();
    m_note.setBounds(QRect(bounds.topLeft(), bounds.size().boundedTo(desktop)));
    placeAtBounds();
}

void NoteWindow::placeAtBounds()
{
    // Shown whole on a monitor that is there; the stored place stays until the note is moved.
    m_shownPlace = m_ctx.services.screen->placeWhole(m_note.bounds);
    m_applyingBounds = true;
    if (g_frameMargins.isNull() && !g_frameAsked && !isVisible()) {
        // A note placed with a frame other than the one it gets is resized once it is mapped,
        // and its text laid out anew.
        g_frameAsked = true;
        // Asked with a window of the same kind that is never shown, not with this one: Qt does
        // not hand a hidden window's later place, size and state to a native window made
        // before them, so a first note that stayed hidden came up where the window manager
        // put it, at the size it was made with, and one stored minimized came up normal.
        // The window stays as long as this one: gone while the notes come up, it made those
        // who walk the windows then (a task bar, a test) stumble over it.
        m_frameProbe = std::make_unique<QWidget>(nullptr, windowFlags());
        g_frameMargins = FrameExtents::request(m_frameProbe.get(), 200);
    }
    QMargins frame = WindowFrame::margins(this);
    // Until the window manager has framed this window, its frame is taken to be that of the
    // notes before it; the bounds are set again once its own frame is known.
    m_boundsPending = !isVisible() || frame.isNull();
    if (m_boundsPending)
        frame = g_frameMargins;
    m_assumedFrame = frame;
    // The least size is that of the outside: a small note keeps its stored size with the frame
    // it is placed with.
    setMinimumOuterSize(frame);
    WindowFrame::setOuterGeometry(this, m_shownPlace, frame, WindowFrame::PlacedBy::Inside);
    m_applyingBounds = false;
}

void NoteWindow::setMinimumOuterSize(const QMargins &frame)
{
    setMinimumSize(std::max(0, minimumOuterSize.width() - frame.left() - frame.right()),
                   std::max(0, minimumOuterSize.height() - frame.top() - frame.bottom()));
}

void NoteWindow::rememberBounds()
{
    if (m_applyingBounds || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    // A frame being made tells nothing of where the window is or what it measures.
    const QWindow *handle = windowHandle();
    if (handle && !handle->frameGeometry().contains(handle->geometry()))
        return;
    QMargins frame = WindowFrame::margins(this);
    // Placed with a frame and not framed yet, or for a moment not known to be framed (as Qt
    // learns a new frame after a move), the window is where its inside will be, not where its
    // bounds are.
    if (frame.isNull() && !m_assumedFrame.isNull())
        return;
    // Scaled, a frame of an odd number of the screen's pixels measures half a pixel of the
    // program's, and rounds either way.
    const int slack = devicePixelRatio() > 1 ? 1 : 0;
    auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    auto same = [&near](const QRect &a, const QRect &b) {
        return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) &&
               near(a.bottom(), b.bottom());
    };
    // Qt takes the place a window manager's own report gives; icewm's first one for a window
    // mapped by its inside is a title bar's height below where the window is. A place the server
    // does not confirm is no move of the person's.
    const QRect native = NativeGeometry::inside(this);
    const bool told = near(native.x(), geometry().x()) && near(native.y(), geometry().y());
    if (!frame.isNull()) {
        g_frameMargins = frame;
        setMinimumOuterSize(frame);
        if (m_boundsPending) {
            // Every move while a window manager settles a window just mapped is its own, and the
            // note is asked back to its place: the bounds were set with another frame than this
            // window got, the window manager let go of a place asked for while it was still
            // letting go of the hidden window (KWin), misreported the place (icewm), which it
            // reports anew when the place is asked again, or moved the frame by a pixel once it
            // had framed it (fluxbox). fluxbox may also move the window by a pixel inside a frame
            // that stays where it was put: the frame counts. One that keeps the window elsewhere
            // has its way once the settling time is over, or once the person activates the note
            // that stood in its place; from then on moves are the person's.
            const QRect shown = native.marginsAdded(frame);
            if (told && same(shown, m_shownPlace)) {
                m_settled = true;
                m_correctedFrom = QRect();
                if (!m_settling.isActive())
                    m_boundsPending = false;
                return;
            }
            if (shown != m_correctedFrom || frame != m_assumedFrame) {
                m_correctedFrom = shown;
                m_assumedFrame = frame;
                NativeGeometry::request(this, WindowFrame::inside(m_shownPlace, frame));
                if (!m_settling.isActive())
                    m_settling.start();
            }
            return;
        }
    }
    if (!told)
        return;
    const QRect outer = WindowFrame::outer(this);
    // Where the program put it is not a place the person chose.
    if (same(outer, m_shownPlace))
        return;
    // Wayland tells no program where its windows are: what Qt reports there is no place, and
    // the stored one stays; the size is the window's own.
    if (onWayland()) {
        m_note.setBounds(QRect(m_note.bounds.topLeft(), outer.size()));
        m_shownPlace.setSize(outer.size());
        return;
    }
    m_note.setBounds(outer);
    m_shownPlace = outer;
}

int NoteWindow::windowStateCode() const
{
    Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return Note::Minimized;
    if (s & Qt::WindowMaximized)
        return Note::Maximized;
    return m_note.windowState > Note::Maximized ? m_note.windowState : Note::Normal;
}

void NoteWindow::setWindowStateCode(int state)
{
    m_note.setWindowState(state);
    if (state == Note::Minimized)
        setWindowState(Qt::WindowMinimized);
    else if (state == Note::Maximized)
        setWindowState(Qt::WindowMaximized);
    else
        setWindowState(Qt::WindowNoState);
}

void NoteWindow::showUpdateTime(DateTime updated)
{
    m_stbNote->setText(0, QStringLiteral("Upd.: ") + statusTime(updated));
}

void NoteWindow::updateNoteStatus()
{
    if (noteNumber() == 0)
        return;
    QString hint = QStringLiteral("Click right mouse button for options.\n") + statusPanel(0);
    QString alarmText;
    DateTime alarm = m_note.alarm;
    if (NoteTable::hasAlarm(alarm)) {
        alarmText = QStringLiteral("Alarm: ") + statusTime(alarm);
        hint += QLatin1Char('\n') + alarmText;
    }
    m_stbNote->setText(1, alarmText);
    m_txtNote->setToolTip(hint);
    // A screen reader reads the description at every focus: the alarm is worth hearing there,
    // a mouse instruction is not. Left empty, the tool tip would be read in its place.
    m_txtNote->setAccessibleDescription(alarmText.isEmpty() ? QStringLiteral("No alarm")
                                                            : alarmText);
}

QString NoteWindow::caption() const
{
    // A hidden editor has no width of its own yet, so its lines are its paragraphs.
    const bool laidOut = !m_documentPending && isVisible() && m_txtNote->wordWrap();
    return NoteCaption::of(m_note.document(),
                           laidOut ? NoteCaption::Lines::LaidOut : NoteCaption::Lines::Paragraphs);
}

void NoteWindow::followText()
{
    QString text = caption();
    if (text != m_caption || !m_hasCaption) {
        m_caption = text;
        m_hasCaption = true;
        WindowTitle::set(this, text);
        m_txtNote->setAccessibleName(text);
    }
    updateNoteStatus();
}

void NoteWindow::handleEditorKeyRelease()
{
    if (noteNumber() == 0)
        return;
    m_note.setUpdated(m_ctx.services.clock->now());
}

void NoteWindow::handleActivation()
{
    const int n = noteNumber();
    if (n == 0 || !m_ctx.host)
        return;
    m_ctx.host->selectListLine(n);
    m_ctx.table.currentNote = n;
    ProgramState &state = m_ctx.state;

    // The window's place on the screen, which is the stored one unless no monitor shows that.
    QRect r = m_shownPlace.isNull() ? m_note.bounds : m_shownPlace;
    state.newNoteLeft = r.left() + state.cascadeStep;
    state.newNoteTop = r.top() + state.cascadeStep;
    state.newNoteWidth = r.width();
    state.newNoteHeight = r.height();
    QSize screen = m_ctx.services.screen->size();
    if (screen.width() < state.newNoteLeft + state.newNoteWidth ||
        screen.height() < state.newNoteTop + state.newNoteHeight) {
        state.newNoteLeft = 0;
        state.newNoteTop = 0;
    }
    // Only the right and bottom edges are looked at; a window off the left or top stays.
    if (screen.width() < r.left() + r.width() || screen.height() < r.top() + r.height())
        setBounds(QRect(0, 0, r.width(), r.height()));

    m_ctx.host->refreshMainState();
    state.noteResizeEnabled = true;
}

void NoteWindow::layoutChildren()
{
    int w = width();
    int selStart = 0, selLength = 0;
    if (!m_switchingOnTop) {
        selStart = m_txtNote->selStart();
        selLength = m_txtNote->selLength();
    }
    m_showHints = !isMinimized() && (!m_ctx.host || m_ctx.host->hintsEnabled());
    ProgramState &state = m_ctx.state;
    if (!state.noteResizeEnabled || w == 0)
        return;
    m_stbNote->setPanelWidths(w / 2);
    state.newNoteLeft = m_note.bounds.left() + state.cascadeStep;
    state.newNoteTop = m_note.bounds.top() + state.cascadeStep;
    state.newNoteWidth = m_note.bounds.width();
    state.newNoteHeight = m_note.bounds.height();
    // The editor lays its text out again by itself; showing it brings back an editor that a
    // failed save left hidden.
    if (!state.loadingNotes)
        m_txtNote->show();
    if (!m_switchingOnTop && !state.hidingForDialog && !state.loadingNotes &&
        m_txtNote->isEnabled() && isVisible()) {
        m_txtNote->setFocus();
        m_txtNote->setSelection(selStart, selLength);
    }
}

bool NoteWindow::handleKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    return m_keys->handleKeyPress(key, modifiers);
}

void NoteWindow::openPopup(const QPoint &globalPos)
{
    popupMenu()->menu()->popup(globalPos);
}

void NoteWindow::preparePopup()
{
    popupMenu();
    m_popupCommands->preparePopup();
}

void NoteWindow::setKeepOnTop(bool on)
{
    m_switchingOnTop = true;
    m_keepOnTop = on;
    if (m_popup)
        m_popup->action(PopupItem::KeepOnTop)->setChecked(on);
    int selStart = m_txtNote->selStart();
    int selLength = m_txtNote->selLength();
    // Only the stacking changes: a window made anew would be placed anew, and some window
    // managers put it off by its frame each time.
    const Qt::WindowFlags flags = windowFlagsFor(on ? Stacking::KeptOnTop : Stacking::Ordinary);
    if (!windowHandle()) {
        setWindowFlags(flags);
    } else {
        overrideWindowFlags(flags);
        // Qt on X11 makes a window anew at its next showing once its stay-on-top flag changed;
        // there the window manager is asked for the stacking alone.
        if (!onX11())
            windowHandle()->setFlags(flags);
    }
    applyOwner();
    if (isVisible())
        WindowStateHints::request(this, stateHints());
    else
        show();
    raise();
    activateWindow();
    m_txtNote->setFocus();
    m_txtNote->setSelection(selStart, selLength);
    m_switchingOnTop = false;
}

WindowStateHints::States NoteWindow::stateHints() const
{
    // An owned note has no task-bar entry; one kept on top has, as a window without an owner.
    return {.skipTaskbar = !m_keepOnTop, .above = m_keepOnTop};
}

void NoteWindow::applyOwner()
{
    if (!windowHandle())
        create();
    if (!m_watchingNativeWindow && windowHandle()) {
        // The window manager frames the window once it is mapped, without a move to tell.
        windowHandle()->installEventFilter(this);
        m_watchingNativeWindow = true;
    }
    QWindow *owner = nullptr;
    // X11 window managers make a window that names an owner a dialog or a helper of that window,
    // and KWin hides such windows whenever another program is active; a note is a window of its
    // own there, which only stays out of the task bar.
    if (!keepOnTop() && m_ctx.host && !onX11())
        owner = m_ctx.host->applicationWindow();
    if (windowHandle() && windowHandle()->transientParent() != owner)
        windowHandle()->setTransientParent(owner);
}

void NoteWindow::setVisible(bool visible)
{
    const bool mapping = visible && !isVisible();
    if (mapping) {
        applyOwner();
        // Back at its own place: a window manager may have moved the window when it let go of
        // it, some by the height of its title bar.
        if (windowState() == Qt::WindowNoState)
            placeAtBounds();
        WindowStateHints::prepare(this, stateHints());
    }
    QWidget::setVisible(visible);
    if (mapping)
        WindowStateHints::request(this, stateHints());
    if (mapping && onX11()) {
        // The window manager is settling the note: its moves meanwhile are asked back.
        m_settled = false;
        m_correctedFrom = QRect();
        m_settling.start();
        if (g_frameMargins.isNull() && g_frameAsked && !g_frameAwaited) {
            // Asked at once, before the window manager has given the frame its place, the first
            // note is not seen to move; those after it come up with its frame.
            g_frameAwaited = true;
            const QMargins frame = FrameExtents::ofMapped(this, 200);
            if (!frame.isNull()) {
                g_frameMargins = frame;
                m_assumedFrame = frame;
                setMinimumOuterSize(frame);
                NativeGeometry::request(this, WindowFrame::inside(m_shownPlace, frame));
            }
        }
    }
    // A window made anew takes its title again, and Qt fills an empty one.
    if (visible && m_hasCaption && m_caption.isEmpty())
        WindowTitle::set(this, m_caption);
    // Some platforms know the frame as soon as the window is shown, without a move to tell.
    if (visible && m_boundsPending)
        rememberBounds();
}

void NoteWindow::showWithoutActivating()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void NoteWindow::hideWithApplication()
{
    if (!isVisible())
        return;
    m_movingWithApplication = true;
    hide();
    m_movingWithApplication = false;
    m_hiddenWithApplication = true;
}

void NoteWindow::showWithApplication()
{
    if (!m_hiddenWithApplication)
        return;
    m_movingWithApplication = true;
    show();
    m_movingWithApplication = false;
    m_hiddenWithApplication = false;
}

bool NoteWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A press on the frame activates the note before it drags it.
        if (m_settled && m_settling.isActive()) {
            m_settling.stop();
            m_boundsPending = false;
        }
        handleActivation();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (m_keys->windowKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        openPopup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void NoteWindow::showEvent(QShowEvent *event)
{
    takePendingDocument();
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        handleShow();
        // The caption of a note loaded while hidden came from whole paragraphs; now the editor
        // has its width and the caption can follow its lines.
        if (m_txtNote->wordWrap())
            followText();
    }
}

void NoteWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimized window is unmapped too; that is not the note being hidden.
    if (!event->spontaneous())
        handleHide();
}

void NoteWindow::handleShow()
{
    if (!m_movingWithApplication)
        m_hiddenWithApplication = false;
    if (noteNumber() > 0)
        m_note.setVisible(true);
}

void NoteWindow::handleHide()
{
    if (m_movingWithApplication || m_ctx.state.closingDown || noteNumber() == 0)
        return;
    m_note.setVisible(false);
}

void NoteWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the shutdown saves each note itself before it closes it.
    event->accept();
}

void NoteWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    rememberBounds();
}

void NoteWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rememberBounds();
    layoutChildren();
}

void NoteWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        m_note.setWindowState(windowStateCode());
        m_showHints = !isMinimized() && (!m_ctx.host || m_ctx.host->hintsEnabled());
    }
}

bool NoteWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && windowHandle()->isExposed() && m_boundsPending)
            rememberBounds();
        return false;
    }
    if (watched == m_txtNote) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            // The popup's shortcuts and the window's keys come before the editor's own.
            if (m_keys->windowKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::KeyRelease:
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                handleEditorKeyRelease();
            break;
        case QEvent::ToolTip:
            if (!m_showHints)
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
