#pragma once

#include "platform/rich_edit.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

// "Format Selected Paragraph": alignment, bullet and the first-line and right indents of the
// paragraphs the editor's selection touches. Every change is applied to the editor at once;
// Cancel puts back the alignment, numbering, first-line indent and right indent the paragraph had
// when the dialog opened. Esc is Cancel; the close box keeps the changes, like OK.
//
// The track bars run from 0 to a third of the editor's width in pixels, in points: the left one
// is the first-line indent, the right one marks where the text ends (its maximum less the right
// indent).
class ParagraphDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ParagraphDialog(RichEdit &editor, QWidget *parent = nullptr);

    // Creates the dialog, shows it modally with hints on or off, and destroys it.
    static int execute(RichEdit &editor, bool hints, QWidget *owner = nullptr);

    void setHintsShown(bool on);

    QToolButton *btnLeft() const { return m_btnLeft; }
    QToolButton *btnCenter() const { return m_btnCenter; }
    QToolButton *btnRight() const { return m_btnRight; }
    QCheckBox *chkBullet() const { return m_chkBullet; }
    QSlider *trbIndentLeft() const { return m_trbIndentLeft; }
    QSlider *trbIndentRight() const { return m_trbIndentRight; }
    QPushButton *btnSet() const { return m_btnSet; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void showCurrentValues();
    void alignFrom(QToolButton *sender);
    void toggleBullet();
    void indentFrom(QSlider *sender);
    void cancel();

    RichEdit &m_editor;
    RichEdit::ParaAttributes m_paragraphBackup;
    bool m_loading = false;

    QGroupBox *m_grpAlignment = nullptr;
    QToolButton *m_btnLeft = nullptr;
    QToolButton *m_btnCenter = nullptr;
    QToolButton *m_btnRight = nullptr;
    QButtonGroup *m_group1 = nullptr;
    QCheckBox *m_chkBullet = nullptr;
    QGroupBox *m_grpIndents = nullptr;
    QLabel *m_lblIndentLeft = nullptr;
    QSlider *m_trbIndentLeft = nullptr;
    QLabel *m_lblIndentRight = nullptr;
    QSlider *m_trbIndentRight = nullptr;
    QPushButton *m_btnSet = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
