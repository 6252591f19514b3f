#include "note/note_window.h"

#include "note/note_host.h"
#include "note/zq_rich_edit.h"
#include "platform/services.h"
#include "store/note_folder.h"
#include "store/note_table.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// The frame a window manager puts around a note, learned from the first note shown with one, so
// that stored outer bounds give the same window on every start.
QMargins g_frameMargins;

QString statusTime(DateTime t) { return t.shortDate() + QStringLiteral(" - ") + t.shortTime(); }

} // namespace

TfrmNote::TfrmNote(NoteContext context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(context)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(200, 100);
    resize(402, 215);

    m_txtNote = new TZQRichEdit(this);
    m_txtNote->setTabChangesFocus(false);
    m_txtNote->setWordWrap(false);
    m_txtNote->installEventFilter(this);

    m_stbNote = new QStatusBar(this);
    m_stbNote->setSizeGripEnabled(false);
    for (QLabel *&panel : m_panels) {
        panel = new QLabel(m_stbNote);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFixedWidth(50);
        m_stbNote->addWidget(panel);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_txtNote, 1);
    layout->addWidget(m_stbNote);

    connect(m_txtNote, &QTextEdit::textChanged, this, &TfrmNote::txtNoteChange);
}

TfrmNote::~TfrmNote() = default;

QString TfrmNote::statusPanel(int index) const
{
    return index >= 0 && index < 2 ? m_panels[index]->text() : QString();
}

QTextDocument *TfrmNote::document() { return m_txtNote->document(); }

QRect TfrmNote::bounds() const { return m_bounds; }

void TfrmNote::setBounds(const QRect &bounds)
{
    m_bounds = bounds;
    m_applyingBounds = true;
    QMargins frame = isVisible() ? QMargins(geometry().left() - frameGeometry().left(),
                                            geometry().top() - frameGeometry().top(),
                                            frameGeometry().right() - geometry().right(),
                                            frameGeometry().bottom() - geometry().bottom())
                                 : g_frameMargins;
    move(bounds.topLeft());
    resize(std::max(0, bounds.width() - frame.left() - frame.right()),
           std::max(0, bounds.height() - frame.top() - frame.bottom()));
    m_applyingBounds = false;
}

void TfrmNote::rememberBounds()
{
    if (m_applyingBounds || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    QRect frame = frameGeometry();
    QRect client = geometry();
    if (frame != client)
        g_frameMargins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                  frame.right() - client.right(), frame.bottom() - client.bottom());
    m_bounds = frame;
}

int TfrmNote::windowStateCode() const
{
    Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return Minimized;
    if (s & Qt::WindowMaximized)
        return Maximized;
    return m_stateCode > Maximized ? m_stateCode : Normal;
}

void TfrmNote::setWindowStateCode(int state)
{
    m_stateCode = state;
    if (state == Minimized)
        setWindowState(Qt::WindowMinimized);
    else if (state == Maximized)
        setWindowState(Qt::WindowMaximized);
    else
        setWindowState(Qt::WindowNoState);
}

void TfrmNote::closeNote() { close(); }

void TfrmNote::showUpdateTime(DateTime updated)
{
    m_panels[0]->setText(QStringLiteral("Upd.: ") + statusTime(updated));
}

void TfrmNote::beginSave()
{
    m_savedSelStart = m_txtNote->selStart();
    m_savedSelLength = m_txtNote->selLength();
    m_savedWordWrap = m_txtNote->wordWrap();
    m_txtNote->hide();
    m_txtNote->setWordWrap(false);
}

void TfrmNote::endSave()
{
    m_txtNote->setWordWrap(m_savedWordWrap);
    m_txtNote->show();
    m_txtNote->setSelection(m_savedSelStart, m_savedSelLength);
}

void TfrmNote::updateNoteStatus()
{
    if (m_tag < 1 || m_tag > NoteTable::capacity)
        return;
    QString hint = QStringLiteral("Click right mouse button for options.\n") + m_panels[0]->text();
    DateTime alarm = m_ctx.table.noteAlarm[m_tag];
    if (NoteTable::hasAlarm(alarm)) {
        QString text = QStringLiteral("Alarm: ") + statusTime(alarm);
        hint += QLatin1Char('\n') + text;
        m_panels[1]->setText(text);
    } else {
        m_panels[1]->clear();
    }
    m_txtNote->setToolTip(hint);
}

void TfrmNote::txtNoteChange()
{
    QTextDocument *doc = m_txtNote->document();
    QString caption;
    if (doc->isEmpty()) {
        caption = QStringLiteral(" ...");
    } else {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text().isEmpty())
                continue;
            caption = b.text();
            // With word wrap only the first line of a wrapped paragraph counts.
            QTextLayout *layout = b.layout();
            if (m_txtNote->wordWrap() && layout && layout->lineCount() > 1) {
                QTextLine first = layout->lineAt(0);
                caption = caption.mid(first.textStart(), first.textLength());
            }
            break;
        }
    }
    if (caption != windowTitle() || windowTitle().isNull()) {
        setWindowTitle(caption);
        if (m_ctx.host) {
            if (m_ctx.host->listLineCount() < m_tag)
                m_ctx.host->appendListLine(caption);
            else
                m_ctx.host->setListLine(m_tag, caption);
        }
    }
    updateNoteStatus();
    if (m_ctx.host)
        m_ctx.host->refreshMainState();
}

void TfrmNote::txtNoteKeyUp()
{
    if (m_tag < 1 || m_tag > NoteTable::capacity)
        return;
    DateTime now = m_ctx.services.clock->now();
    m_ctx.table.noteUpdated[m_tag] = now;
    showUpdateTime(now);
}

void TfrmNote::FormResize()
{
    int w = width();
    int selStart = m_txtNote->selStart();
    int selLength = m_txtNote->selLength();
    bool hints = !isMinimized() && (!m_ctx.host || m_ctx.host->hintsEnabled());
    setAttribute(Qt::WA_AlwaysShowToolTips, hints);
    m_txtNote->setToolTipDuration(hints ? 10000 : 1);
    if (!m_ctx.table.noteResizeEnabled || w == 0)
        return;
    for (QLabel *panel : m_panels)
        panel->setFixedWidth(w / 2);
    m_ctx.table.newNoteLeft = m_bounds.left() + m_ctx.table.cascadeStep;
    m_ctx.table.newNoteTop = m_bounds.top() + m_ctx.table.cascadeStep;
    m_ctx.table.newNoteWidth = m_bounds.width();
    m_ctx.table.newNoteHeight = m_bounds.height();
    if (m_ctx.host)
        m_ctx.host->repaintList();
    if (!m_ctx.table.loadingNotes && m_txtNote->isEnabled() && isVisible() &&
        !m_txtNote->isHidden()) {
        m_txtNote->setFocus();
        m_txtNote->setSelection(selStart, selLength);
    }
}

void TfrmNote::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmNote::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimized window is unmapped too; that is not the note being hidden.
    if (!event->spontaneous())
        FormHide();
}

void TfrmNote::FormShow()
{
    if (m_tag >= 1 && m_tag <= NoteTable::capacity)
        m_ctx.table.noteVisible[m_tag] = true;
}

void TfrmNote::FormHide()
{
    if (m_ctx.table.closingDown || m_tag < 1 || m_tag > NoteTable::capacity)
        return;
    m_ctx.table.noteVisible[m_tag] = false;
    if (m_ctx.host)
        m_ctx.host->repaintList();
}

void TfrmNote::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the shutdown saves each note itself before it closes it.
    event->accept();
}

void TfrmNote::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    rememberBounds();
}

void TfrmNote::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rememberBounds();
    FormResize();
}

void TfrmNote::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_stateCode = windowStateCode();
}

bool TfrmNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtNote && event->type() == QEvent::KeyRelease)
        txtNoteKeyUp();
    return QWidget::eventFilter(watched, event);
}
