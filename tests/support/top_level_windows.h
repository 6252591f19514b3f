#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

// The top-level windows there are when one is made, so that a test's clean-up finds every window
// the test left behind: a dialog as much as a note or main window.
class TopLevelWindows
{
public:
    TopLevelWindows();

    // The windows made since and still there, each as its class and object name ("QDialog
    // dlgAlarm"), after the deletions already asked for have been carried out. Qt's own windows
    // that live on once made (the tool tip) do not count.
    QStringList leftSince() const;

private:
    QList<QPointer<QWidget>> m_before;
};
