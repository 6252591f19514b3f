#pragma once

#include <QString>

// The help viewer: a window of its own that shows the program's help file with its contents,
// index and full-text search.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Opens the window on the contents and search of helpFile, showing the topic of the given
    // context number. Returns the error text for the person, empty on success.
    virtual QString showContents(const QString &helpFile, int context) = 0;
    // Closes the window, when it is open.
    virtual void quit() = 0;
};
