#pragma once

#include "note/note_context.h"
#include "store/note_window_handle.h"

#include <QWidget>

class QLabel;
class QStatusBar;
class TZQRichEdit;

// The window of one note: its editor over the whole client area and a two-panel status bar.
// Closing it only hides it; it lives until the program ends.
class TfrmNote : public QWidget, public NoteWindowHandle
{
    Q_OBJECT
public:
    explicit TfrmNote(NoteContext context, QWidget *parent = nullptr);
    ~TfrmNote() override;

    TZQRichEdit *txtNote() const { return m_txtNote; }
    QStatusBar *stbNote() const { return m_stbNote; }
    QString statusPanel(int index) const;

    // NoteWindowHandle
    int tag() const override { return m_tag; }
    void setTag(int tag) override { m_tag = tag; }
    QTextDocument *document() override;
    QRect bounds() const override;
    void setBounds(const QRect &bounds) override;
    int windowStateCode() const override;
    void setWindowStateCode(int state) override;
    void closeNote() override;
    void showUpdateTime(DateTime updated) override;
    void beginSave() override;
    void endSave() override;

    // Rebuilds the editor's hint and the alarm panel.
    void updateNoteStatus();
    // The caption and list line follow the first non-empty line of the text.
    void txtNoteChange();
    void txtNoteKeyUp();
    void FormResize();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void rememberBounds();

    NoteContext m_ctx;
    TZQRichEdit *m_txtNote = nullptr;
    QStatusBar *m_stbNote = nullptr;
    QLabel *m_panels[2] = {nullptr, nullptr};
    int m_tag = 0;
    QRect m_bounds{0, 0, 400, 300};
    int m_stateCode = Normal;
    bool m_applyingBounds = false;

    // Kept across a save so the editor comes back as it was.
    int m_savedSelStart = 0;
    int m_savedSelLength = 0;
    bool m_savedWordWrap = false;
};
