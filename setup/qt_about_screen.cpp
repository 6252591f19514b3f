#include "setup/qt_about_screen.h"

#include "setup/about_box.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QWindow>

QtAboutScreen::~QtAboutScreen()
{
    closeFlash();
}

void QtAboutScreen::showAbout()
{
    AboutBox box(m_title, QApplication::activeWindow());
    box.raise();
    box.exec();
}

void QtAboutScreen::showFlash()
{
    if (m_flash)
        return;
    m_flash = new AboutBox(m_title);
    m_flash->btnClose()->hide();
    m_flash->show();
    m_flash->raise();
    // The program loads its notes without going back to the event loop, so the window is
    // painted now: once the window system has put it on the screen, or after a short while
    // when it never says so.
    const QDeadlineTimer deadline(500);
    do {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (!m_flash->windowHandle()->isExposed() && !deadline.hasExpired());
    m_flash->repaint();
}

void QtAboutScreen::closeFlash()
{
    if (!m_flash)
        return;
    m_flash->hide();
    delete m_flash;
}
