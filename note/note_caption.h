#pragma once

#include <QString>

class QTextDocument;

// A note's caption, which its window's title and its line in the main window's list both show:
// the first non-empty line of its text, or " ..." when the whole text is empty. "&" and blanks
// are kept as they are.
class NoteCaption
{
public:
    enum class Lines
    {
        // Paragraphs, cut only at forced line breaks: a text without a width to wrap at.
        Paragraphs,
        // Lines as the document's layout breaks them, so only the first line of a wrapped
        // paragraph counts.
        LaidOut
    };

    static QString of(const QTextDocument &doc, Lines lines);
};
