#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class ColourGrid;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class Settings;

// "Color Selection": the default text and background colours of every note, chosen in a grid of
// the 16 table colours. Each change is applied to all notes at once through the apply callback
// (applyViewSettings over every note); Cancel or Esc puts the four settings back as they were
// when the dialog opened and applies them again. OK and the close box keep the choice.
class ColourDialog : public QDialog
{
    Q_OBJECT
public:
    ColourDialog(Settings &settings, std::function<void()> applyViewSettings,
                 QWidget *parent = nullptr);

    // Creates the dialog, shows it modally with hints on or off, and destroys it.
    static int execute(Settings &settings, std::function<void()> applyViewSettings, bool hints,
                       QWidget *owner = nullptr);

    void setHintsShown(bool on);

    ColourGrid *clgColor() const { return m_clgColor; }
    QLabel *lblInfo() const { return m_lblInfo; }
    QTextEdit *txtSample() const { return m_txtSample; }
    QPushButton *btnSet() const { return m_btnSet; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void showCurrentValues();
    void colourChanged();
    void cancel();
    void showSample();

    Settings &m_settings;
    std::function<void()> m_applyViewSettings;
    // The four values as they were when the dialog opened.
    std::uint8_t m_oldForeIndex = 0;
    std::uint8_t m_oldBackIndex = 0;
    int m_oldForeColor = 0;
    int m_oldBackColor = 0;
    bool m_changeEnabled = false;

    QFrame *m_panMain = nullptr;
    ColourGrid *m_clgColor = nullptr;
    QLabel *m_lblInfo = nullptr;
    QTextEdit *m_txtSample = nullptr;
    QPushButton *m_btnSet = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
