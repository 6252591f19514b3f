#pragma once

#include "platform/date_time.h"

#include <QRect>

class QTextDocument;

// What the note store needs of a note's window; the window itself lives above the store.
class NoteWindowHandle
{
public:
    enum WindowState
    {
        Normal = 0,
        Minimized = 1,
        Maximized = 2
    };

    virtual ~NoteWindowHandle() = default;

    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;
    virtual QTextDocument *document() = 0;
    // Takes over a document read from a file as the note's whole content. The store reads into
    // a document of its own because an editor lays its text out again on every insertion.
    virtual void adoptDocument(QTextDocument *doc) = 0;

    // Outer bounds: left, top, width and height of the whole window in the normal state; while
    // minimized or maximized, those it goes back to.
    virtual QRect bounds() const = 0;
    virtual void setBounds(const QRect &bounds) = 0;
    // 0 normal, 1 minimized, 2 maximized; other digits from hand-edited files pass through.
    virtual int windowStateCode() const = 0;
    virtual void setWindowStateCode(int state) = 0;

    // Closing a note window only hides it.
    virtual void closeNote() = 0;
    virtual void showUpdateTime(DateTime updated) = 0;
};
