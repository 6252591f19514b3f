#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// A person at the real program: a display of its own with a window manager, keys and clicks
// sent with xdotool, windows looked at with xprop. Every step waits for what it expects to see,
// up to a deadline; nothing waits for a fixed time.
//
// The display is one the X server picked as free, so runs in parallel never share one.
//
// The desktop is openbox on one 1024 x 768 monitor unless a test asks for another before SetUp:
// another window manager (each with a session bus of its own), several monitors side by side
// (RandR monitors on one wide screen), X resources (a desktop's dpi), or a scale factor for the
// program.
class DesktopFixture : public ::testing::Test
{
public:
    struct Desktop
    {
        QString windowManager = QStringLiteral("openbox");
        QList<QSize> monitors = {{1024, 768}};
        QString scaleFactor; // QT_SCALE_FACTOR of the program, when set
        QString resources;   // X resources a session loads before its window manager starts
    };

protected:
    void SetUp() override;
    void TearDown() override;

    QProcessEnvironment env() const;
    // The tool's standard output, trimmed.
    QString run(const QString &tool, const QStringList &args) const;
    bool waitFor(const std::function<bool()> &condition, int ms = 15000) const;

    // Settings written before the program starts, as "Key=Value" lines of its settings file.
    void writeSettings(const QStringList &lines);
    // Starts the program and waits until its main window is on screen, unless told not to.
    void startProgram(bool waitForMainWindow = true);
    bool waitForExit(int ms = 20000);

    // The first visible window whose title matches the pattern, as xdotool names it; empty when
    // none.
    QString window(const QString &titlePattern) const;
    bool shown(const QString &titlePattern) const { return !window(titlePattern).isEmpty(); }
    QString waitForWindow(const QString &titlePattern);
    QString title(const QString &id) const;
    QString activeWindow() const;
    bool waitUntilActive(const QString &id);
    // The window manager activates the window, as a click on it would.
    void activate(const QString &id);
    // Keys and text go to whatever window has the keyboard, as typing does.
    void key(const QString &keyName) const;
    void type(const QString &text) const;
    // A click at a point of the window's client area; button 3 is the right one.
    void click(const QString &id, QPoint at, int button = 1) const;

    // The window's client area on the screen, and its frame as the window manager drew it.
    QRect clientRect(const QString &id) const;
    QMargins frameExtents(const QString &id) const;
    QRect outerRect(const QString &id) const;
    bool minimized(const QString &id) const;
    // A menu of the program on the screen: a window the window manager does not frame, and not a
    // tooltip.
    bool menuShown() const;
    // Managed windows from the bottom of the stack to its top.
    QStringList stacking() const;
    // The window on the root that holds the window: the frame the window manager put it in.
    QString frameOf(const QString &id) const;
    // xdotool names windows in decimal, xprop and xwininfo in hexadecimal.
    static QString decimalId(const QString &hex);
    // The window manager's list of them, from a line of xprop about _NET_CLIENT_LIST_STACKING.
    static QStringList stackingIds(const QString &xpropLine);

    // A picture of the whole screen, kept in the test's folder (and in HN_SCREENSHOT_DIR when set).
    QString screenshot(const QString &name) const;
    QByteArray noteFile(const QString &name) const;
    // A value of the settings file the program wrote.
    int storedSetting(const char *key) const;

    // An X server on a free display with the window manager up, in place of any running;
    // false with the reason.
    bool startDesktop(QString *why);

    Desktop desktopSetup;
    QTemporaryDir root;
    QString programDir;
    QString display;
    QString sessionBus;
    QProcess xvfb, bus, wm, program;

private:
    bool setMonitors(QString *why);
    bool waitForWindowManager();
    bool startWindowManager(QString *why);
    QByteArray windowManagerLog() const;
    void stopDesktop();
};
