#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A small up-down beside a line edit, its buddy. Each step takes the number the edit shows when
// it is one within the range, else the last position, moves it by one, past an end to the other
// end when wrapping is on, and writes it into the edit as a decimal number. The Up and Down keys
// in the edit step it too. It takes no focus of its own.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);

    void setWrap(bool on) { m_wrap = on; }
    // Names the up-down and its two arrows for a screen reader after what they step: "Hours",
    // "Hours Up", "Hours Down".
    void setAccessibleNames(const QString &what);
    int position() const { return m_position; }
    void setPosition(int position);
    // One step up (+1) or down (-1).
    void step(int direction);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeBuddyText();

    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum;
    int m_maximum;
    int m_position;
    bool m_wrap = false;
};
