/*
 * Qt stacks override cursors, so m_busy lets one push through and later its single pop, however
 * often calls repeat.
 */
#include "platform/services/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

void QtBusyCursor::hourglass()
{
    if (m_busy)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_busy = true;
}

void QtBusyCursor::normal()
{
    if (!m_busy)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_busy = false;
}
