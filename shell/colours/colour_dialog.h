#pragma once

#include "platform/services/colour_dialog_service.h"

#include <QDialog>

class ColourGrid;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

// "Color Selection": the default text and background colours, chosen in a grid of the 16 table
// colours. Each change goes to the preview at once, so that every note shows it; Cancel or Esc
// previews the colours as they were when the dialog opened and closes it rejected. OK and the
// close box keep the choice.
class ColourDialog : public QDialog
{
    Q_OBJECT
public:
    ColourDialog(const ColourDialogService::Request &request, ColourDialogService::Preview preview,
                 QWidget *parent = nullptr);

    // What the dialog shows now.
    ColourDialogService::Colours colours() const { return m_colours; }

    void setHintsShown(bool on);

    ColourGrid *clgColor() const { return m_clgColor; }
    QLabel *lblInfo() const { return m_lblInfo; }
    QTextEdit *txtSample() const { return m_txtSample; }
    QPushButton *btnSet() const { return m_btnSet; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void showCurrentValues();
    void colourChanged();
    void cancel();
    void showSample();

    ColourDialogService::Preview m_preview;
    const ColourDialogService::Colours m_old; // as they were when the dialog opened
    ColourDialogService::Colours m_colours;
    bool m_changeEnabled = false;

    QFrame *m_panMain = nullptr;
    ColourGrid *m_clgColor = nullptr;
    QLabel *m_lblInfo = nullptr;
    QTextEdit *m_txtSample = nullptr;
    QPushButton *m_btnSet = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
