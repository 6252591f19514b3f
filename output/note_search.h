#pragma once

#include "platform/text/search_options.h"

#include <QString>

class QTextEdit;
class SearchableNotes;

// The search across all notes: from the current note's selection on, then through the other
// notes in number order, wrapping around, until every note was searched once.
class NoteSearch
{
public:
    explicit NoteSearch(SearchableNotes &notes) : m_notes(notes) {}

    // Selects the next match in the editor, behind the selection (down) or ending at or before
    // its start (up); the selection stays as it was when there is none.
    static bool searchNoteText(QTextEdit &editor, const SearchOptions &options);
    // Find Next: true when a match was selected and its note brought to the front.
    bool dlgFindFind(const SearchOptions &options);
    // Replace: the current note's selection, whatever it holds, becomes replaceText.
    void replace(const QString &replaceText);
    // Replace All: every match in every note, the current note first from its start, searching
    // downward. Returns how many were replaced.
    int replaceAll(const SearchOptions &options, const QString &replaceText);

private:
    enum class Mode
    {
        Find,
        ReplaceAll
    };
    // Where the next match starts in text, -1 for none, for a selection from selStart of
    // selLength characters.
    static int findInText(QStringView text, int selStart, int selLength,
                          const SearchOptions &options);
    // The search across notes; Find gives 1 when it found a match, Replace All how many it
    // replaced.
    int run(const SearchOptions &options, Mode mode, const QString &replaceText);
    // Replaces every match behind the caret in one edit; the caret ends behind the last insert.
    static int replaceRestOfNote(QTextEdit &editor, const SearchOptions &options,
                                 const QString &replaceText);
    int validCurrentNote() const;

    SearchableNotes &m_notes;
};
