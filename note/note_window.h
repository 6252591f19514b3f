#pragma once

#include "note/note_context.h"
#include "note/popup_item.h"
#include "platform/text/date_time.h"
#include "platform/x11/window_state_hints.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class Note;
class NoteKeys;
class NotePopupCommands;
class NotePopupMenu;
class PanelStatusBar;
class QAction;
class QStatusBar;
class QTextDocument;
class NoteEditor;

// The window of one note: its editor over the whole client area, a two-panel status bar and the
// popup menu. The editor shows the note's own document, so the text is the note's, not a copy;
// the window keeps the note's bounds and window state up to date. Closing it only hides it; it
// lives until the program ends, and so does the note it shows.
//
// An ordinary note is owned by the application's hidden window: it has no task-bar entry and
// leaves the screen with the application. A note kept on top has no owner, stays above every
// other application's windows and has its own entry.
class NoteWindow : public QWidget
{
    Q_OBJECT
public:
    NoteWindow(NoteContext context, Note &note, QWidget *parent = nullptr);
    ~NoteWindow() override;

    // The editor, with the note's whole text in it: a note loaded while hidden gets its text
    // into the editor only when it is first shown, and this hands it over first, so that the
    // caret, selection and formatting commands work on the note's own text.
    NoteEditor *txtNote();
    // The editor for its own settings (wrap, bars, colours), leaving a text that is still
    // waiting for the window to be shown where it is.
    NoteEditor *editorControl() const { return m_txtNote; }
    QStatusBar *stbNote() const;
    QString statusPanel(int index) const;
    int statusPanelWidth(int index) const;

    // The popup menu popMain and its items (PopupItem::FontBold, PopupItem::Font). A window most
    // people never right-click would pay for the whole menu at start-up, so it is built when it
    // is first asked for: by these, by opening it, or by one of its shortcuts. Other classes
    // connect the items whose commands they carry when popupBuilt tells them.
    NotePopupMenu *popupMenu();
    QAction *popAction(PopupItem item);
    // Opens popMain at a screen point, after preparePopup.
    void openPopup(const QPoint &globalPos);
    // The enabling done each time popMain opens.
    void preparePopup();

    // Kept here, not only in the item: the popup may not exist yet.
    bool keepOnTop() const { return m_keepOnTop; }
    // Keep Note On Top: changes the window's owner and stacking, keeping its place, text and
    // selection.
    void setKeepOnTop(bool on);
    bool hiddenForDialog() const { return m_hiddenForDialog; }
    void setHiddenForDialog(bool hidden) { m_hiddenForDialog = hidden; }
    // Minimizing the application takes every owned note off the screen; restoring brings back
    // those it took. Neither counts as the note being hidden or shown by the person.
    void hideWithApplication();
    void showWithApplication();

    Note &note() const { return m_note; }
    // The note's number in the table; 0 once the note was deleted.
    int noteNumber() const;
    // The note's text, also while the editor has not been given it yet.
    QTextDocument *document() const;
    // Replaces the note's whole text with a document read elsewhere.
    void adoptDocument(std::unique_ptr<QTextDocument> doc);
    // Outer bounds: left, top, width and height of the whole window in the normal state; while
    // minimized or maximized, those it goes back to. Kept in the note.
    QRect bounds() const;
    void setBounds(const QRect &bounds);
    // Note::WindowState; other digits from hand-edited files pass through.
    int windowStateCode() const;
    void setWindowStateCode(int state);
    void showUpdateTime(DateTime updated);

    // Rebuilds the editor's hint and the alarm panel.
    void updateNoteStatus();
    // The caption follows the first non-empty line of the text.
    void followText();
    QString caption() const;
    void handleEditorKeyRelease();
    void handleActivation();
    void layoutChildren();
    // The window's own keys, seen before the editor; true when the key was taken.
    bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers);

    void setVisible(bool visible) override;
    // Shown behind the window that has the keyboard, which keeps it.
    void showWithoutActivating();

signals:
    // Once, as soon as popMain exists, before anything is done with it.
    void popupBuilt(NotePopupMenu *popup);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A note's text goes into the editor only when the window is first shown or the editor
    // asked for: the editor lays a whole text out as soon as it gets it.
    void takePendingDocument();
    void showDocument(QTextDocument *doc) const;
    void handleShow();
    void handleHide();
    void placeAtBounds();
    void rememberBounds();
    void setMinimumOuterSize(const QMargins &frame);
    void applyOwner();
    WindowStateHints::States stateHints() const;
    enum class Stacking
    {
        Ordinary,
        KeptOnTop
    };
    static Qt::WindowFlags windowFlagsFor(Stacking stacking);

    NoteContext m_ctx;
    NoteEditor *m_txtNote = nullptr;
    Note &m_note;
    bool m_documentPending = true;
    PanelStatusBar *m_stbNote = nullptr;
    NotePopupMenu *m_popup = nullptr;
    NotePopupCommands *m_popupCommands = nullptr;
    bool m_keepOnTop = false;
    // Set while this window switches between ordinary and kept on top: its handlers leave the
    // focus alone then.
    bool m_switchingOnTop = false;
    std::unique_ptr<NoteKeys> m_keys;
    bool m_applyingBounds = false;
    bool m_boundsPending = false; // placed hidden or unframed: moves are the window manager's
    QTimer m_settling;            // while it runs, the window manager is placing the note
    bool m_settled = false;       // it stood in its place once since it was mapped
    QRect m_correctedFrom;        // where it was shown when it was last asked back
    QMargins m_assumedFrame;      // the frame the bounds were set with
    QRect m_shownPlace;           // where the bounds put it: on a monitor that is there
    bool m_watchingNativeWindow = false;
    // What the first note placed asked the frame with.
    std::unique_ptr<QWidget> m_frameProbe;
    bool m_showHints = true;
    bool m_hiddenForDialog = false;
    bool m_hiddenWithApplication = false;
    bool m_movingWithApplication = false;
    QString m_caption;
    bool m_hasCaption = false;
};
