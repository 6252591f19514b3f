#pragma once

#include "platform/services/paragraph_dialog_service.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

// "Format Selected Paragraph": alignment, bullet and the first-line and right indents of the
// paragraphs the editor's selection touches. Every change goes to the preview at once, so that the
// note shows it; Cancel or Esc previews the alignment, numbering, first-line indent and right
// indent the paragraph had when the dialog opened, in that order, and closes it rejected. OK and
// the close box keep the changes.
//
// The track bars run from 0 to the request's indent limit, in points: the left one is the
// first-line indent, the right one marks where the text ends (its maximum less the right indent).
class ParagraphDialog : public QDialog
{
    Q_OBJECT
public:
    ParagraphDialog(const ParagraphDialogService::Request &request,
                    ParagraphDialogService::Preview preview, QWidget *parent = nullptr);

    // What the dialog shows now; a bar's position stands for an indent only once it is moved, so
    // an indent beyond its bar stays as it was.
    ParaAttributes paragraph() const { return m_paragraph; }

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
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void showCurrentValues(int indentLimit);
    void alignFrom(QToolButton *sender);
    void toggleBullet();
    void describeIndent(QSlider *bar);
    void indentFrom(QSlider *sender);
    void cancel();
    void previewChange(ParagraphDialogService::Field changed);

    ParagraphDialogService::Preview m_preview;
    const ParaAttributes m_paragraphBackup;
    ParaAttributes m_paragraph;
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
