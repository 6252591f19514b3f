#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLabel;

// The installer's title picture, filling the screen: the title's first letter very large and
// the title five times down a diagonal, each with its shadow, and the version line between two
// rules at the bottom. The installation dialogue runs once the window is first on the screen.
class SetupWindow : public QWidget
{
    Q_OBJECT
public:
    SetupWindow(const QString &title, const QString &version);

    // Shows the window maximized, runs the dialogue once it is first activated (or first painted,
    // where nothing activates it) and returns when the dialogue is done.
    void exec(const std::function<void()> &dialogue);

    // Waits while the window keeps handling its events, so that it stays painted.
    void pauseFor(int seconds);
    void bringToFront();

    // The title lines need Arial or a font made to its measures; fontconfig may give another.
    static bool arialInstalled();

    QLabel *versionLine() const { return m_version; }
    const std::array<QLabel *, 12> &titleLabels() const { return m_title; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createLabels(const QString &title, const QString &version);
    void startDialogue();

    std::array<QLabel *, 12> m_title{}; // the letter and its shadow, then the five lines
    QLabel *m_version = nullptr;
    std::function<void()> m_dialogue;
    bool m_started = false;
};
