/*
 * Arrow clicks and the edit's Up and Down keys all lead to step, which reads the edit before
 * moving, so a number typed by hand counts at the next step. The result goes through setPosition,
 * which keeps m_position within the range and writes the edit.
 */
#include "platform/widgets/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

// The position starts at the minimum, but the edit keeps its own text until the first step or
// setPosition.
UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_minimum(minimum), m_maximum(maximum), m_position(minimum)
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton *b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    m_buddy->installEventFilter(this);
}

void UpDown::setAccessibleNames(const QString &what)
{
    setAccessibleName(what);
    m_up->setAccessibleName(what + QStringLiteral(" Up"));
    m_down->setAccessibleName(what + QStringLiteral(" Down"));
}

// Clamps without wrapping; step wraps before it calls this.
void UpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
    m_buddy->setText(QString::number(m_position));
}

// With a range of 0 to 23, a step up from 23 makes 24, which becomes 0 with wrapping and 23
// without.
void UpDown::step(int direction)
{
    takeBuddyText();
    int next = m_position + direction;
    if (next > m_maximum)
        next = m_wrap ? m_minimum : m_maximum;
    else if (next < m_minimum)
        next = m_wrap ? m_maximum : m_minimum;
    setPosition(next);
}

// Empty, non-numeric or out-of-range text leaves m_position as it was.
void UpDown::takeBuddyText()
{
    bool ok = false;
    const int shown = m_buddy->text().trimmed().toInt(&ok);
    if (ok && shown >= m_minimum && shown <= m_maximum)
        m_position = shown;
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows carry KeypadModifier, so it is masked out; with Shift or Ctrl the key
        // stays the edit's.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}
