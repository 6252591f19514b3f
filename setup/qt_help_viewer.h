#pragma once

#include "platform/services/help_viewer.h"

#include <memory>

class HelpWindow;
class QTemporaryDir;

// The help viewer on the program's own help window. The help file and its collection (the same
// name with ".cnt") are found without regard to case. The window works on copies of them in a
// folder of its own, so that help on a read-only disk still has its search index and the
// program folder stays as it was.
class QtHelpViewer : public HelpViewer
{
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    QString showContents(const QString &helpFile, int context) override;
    void quit() override;

    // The open window, or nullptr.
    HelpWindow *window() const { return m_window.get(); }

private:
    QString open(const QString &helpFile);

    std::unique_ptr<QTemporaryDir> m_copies;
    std::unique_ptr<HelpWindow> m_window;
    QString m_helpFile; // the file the window shows, as it was asked for
};
