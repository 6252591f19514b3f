#pragma once

#include <Qt>

// What a note window asks of the main window: its list line, the command states, the main
// window's own key handling and commands. The main window implements it.
class NoteHost
{
public:
    virtual ~NoteHost() = default;

    virtual int listLineCount() const = 0;
    virtual void appendListLine(const QString &text) = 0;
    virtual void setListLine(int line, const QString &text) = 0;
    virtual void selectListLine(int line) = 0;
    virtual void repaintList() = 0;
    virtual void refreshMainState() = 0;

    virtual bool hintsEnabled() const = 0;
};
