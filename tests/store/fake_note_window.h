/*
 * Takes the place of a note window in tests of the store, with plain public members that a test
 * can preset and read without a widget. Closing only sets a flag; nothing is destroyed.
 */
#pragma once

#include "store/note_window_handle.h"

#include <QTextDocument>
#include <memory>

// A note window reduced to what the store touches.
class FakeNoteWindow : public NoteWindowHandle
{
public:
    int tag() const override { return m_tag; }
    void setTag(int tag) override { m_tag = tag; }
    QTextDocument *document() override { return doc.get(); }
    // Takes ownership of the new document and deletes the old one, so pointers to the old one are
    // dead afterwards.
    void adoptDocument(QTextDocument *d) override { doc.reset(d); }
    QRect bounds() const override { return rect; }
    void setBounds(const QRect &b) override { rect = b; }
    int windowStateCode() const override { return state; }
    void setWindowStateCode(int s) override { state = s; }
    void closeNote() override { closed = true; }
    void showUpdateTime(DateTime t) override { shownUpdate = t; }

    int m_tag = 0;
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    QRect rect{0, 0, 400, 300};
    int state = 0;
    bool closed = false;
    DateTime shownUpdate;
};
