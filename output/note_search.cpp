#include "output/note_search.h"

#include "output/searchable_notes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <vector>

namespace {

// Upper case by the one-to-one Unicode mapping of each character, so that every position in the
// copy is the same position in the original ("ß" stays one character).
QString upperCopy(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar *o = out.data();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            o[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, s[i + 1].unicode()));
            o[i] = QChar(QChar::highSurrogate(upper));
            o[i + 1] = QChar(QChar::lowSurrogate(upper));
            ++i;
        } else {
            const char32_t upper = QChar::toUpper(char32_t(c));
            o[i] = QChar::requiresSurrogates(upper) ? QChar(c) : QChar(char16_t(upper));
        }
    }
    return out;
}

// The searched text and the find text in the form they are compared in.
struct Comparable
{
    Comparable(QStringView text, const SearchOptions &options)
    {
        if (options.matchCase == SearchOptions::Case::Match) {
            haystack = text;
            needle = options.findText;
        } else {
            upperText = upperCopy(text);
            upperFind = upperCopy(options.findText);
            haystack = upperText;
            needle = upperFind;
        }
    }

    QString upperText;
    QString upperFind;
    QStringView haystack;
    QStringView needle;
};

QString documentText(const QTextEdit &editor)
{
    // The raw text has one character for every position of the document, paragraph marks too.
    return editor.document()->toRawText();
}

int textEnd(const QTextEdit &editor)
{
    return editor.document()->characterCount() - 1;
}

void placeCaret(QTextEdit &editor, int position)
{
    QTextCursor c = editor.textCursor();
    c.setPosition(position);
    editor.setTextCursor(c);
}

} // namespace

int NoteSearch::findInText(QStringView text, int selStart, int selLength,
                           const SearchOptions &options)
{
    const qsizetype f = options.findText.size();
    const qsizetype length = text.size();
    if (f == 0)
        return -1;
    if (options.direction == SearchOptions::Direction::Down) {
        const qsizetype p = qsizetype(selStart) + selLength;
        if (p < 0 || p + f > length)
            return -1;
        const Comparable c(text.mid(p), options);
        const qsizetype at = c.haystack.indexOf(c.needle);
        return at < 0 ? -1 : int(p + at);
    }
    const qsizetype p = qsizetype(selStart) - f;
    if (p < 0)
        return -1;
    // A match has to end at or before the selection start.
    const Comparable c(text.left(std::min<qsizetype>(selStart, length)), options);
    return int(c.haystack.lastIndexOf(c.needle));
}

bool NoteSearch::searchNoteText(QTextEdit &editor, const SearchOptions &options)
{
    if (options.findText.isEmpty())
        return false;
    const QTextCursor caret = editor.textCursor();
    const int start = caret.selectionStart();
    const int at = findInText(documentText(editor), start, caret.selectionEnd() - start, options);
    if (at < 0)
        return false;
    QTextCursor match(editor.document());
    match.setPosition(at);
    match.setPosition(at + int(options.findText.size()), QTextCursor::KeepAnchor);
    editor.setTextCursor(match);
    return true;
}

bool NoteSearch::dlgFindFind(const SearchOptions &options)
{
    return run(options, Mode::Find, QString()) > 0;
}

void NoteSearch::replace(const QString &replaceText)
{
    if (m_notes.noteCount() < 1)
        return;
    QTextEdit *editor = m_notes.editor(validCurrentNote());
    if (!editor)
        return;
    QTextCursor c = editor->textCursor();
    if (!c.hasSelection())
        return;
    c.insertText(replaceText);
    editor->setTextCursor(c);
}

int NoteSearch::replaceAll(const SearchOptions &options, const QString &replaceText)
{
    if (m_notes.noteCount() < 1 || options.findText.isEmpty())
        return 0;
    if (QTextEdit *editor = m_notes.editor(validCurrentNote()))
        placeCaret(*editor, 0);
    SearchOptions downward = options;
    downward.direction = SearchOptions::Direction::Down;
    return run(downward, Mode::ReplaceAll, replaceText);
}

int NoteSearch::run(const SearchOptions &options, Mode mode, const QString &replaceText)
{
    const int count = m_notes.noteCount();
    if (count < 1)
        return 0;
    const bool down = options.direction == SearchOptions::Direction::Down;
    int replaced = 0;
    // The first search counts, and so does every move to the next note; the request ends once
    // the count passes the number of notes. A search that found nothing in the starting note
    // thus has it searched again from its start at the end, while Replace All, having replaced
    // there, ends on coming back to it.
    int counter = 0;
    for (bool first = true;; first = false) {
        const int n = validCurrentNote();
        QTextEdit *editor = m_notes.editor(n);
        if (editor && mode == Mode::Find && searchNoteText(*editor, options)) {
            m_notes.setCurrentNote(n);
            m_notes.bringToFront(n);
            return 1;
        }
        // Replace All replaces every match behind the caret in one go: each search would have
        // gone on behind the text just inserted, up to the end of the note.
        if (editor && mode == Mode::ReplaceAll) {
            const int here = replaceRestOfNote(*editor, options, replaceText);
            if (first && here > 0)
                ++counter;
            replaced += here;
        }
        if (editor) {
            QTextCursor c = editor->textCursor();
            c.setPosition(c.selectionStart());
            editor->setTextCursor(c);
        }
        const int next = down ? (n >= count ? 1 : n + 1) : (n <= 1 ? count : n - 1);
        m_notes.setCurrentNote(next);
        if (QTextEdit *nextEditor = m_notes.editor(next))
            placeCaret(*nextEditor, down ? 0 : textEnd(*nextEditor));
        if (++counter > count)
            return replaced;
    }
}

int NoteSearch::replaceRestOfNote(QTextEdit &editor, const SearchOptions &options,
                                  const QString &replaceText)
{
    const qsizetype f = options.findText.size();
    if (f == 0)
        return 0;
    const QString text = documentText(editor);
    const qsizetype from = std::min<qsizetype>(editor.textCursor().selectionEnd(), text.size());
    const Comparable c(QStringView(text).mid(from), options);
    std::vector<qsizetype> matches;
    for (qsizetype at = c.haystack.indexOf(c.needle); at >= 0;
         at = c.haystack.indexOf(c.needle, at + f))
        matches.push_back(from + at);
    if (matches.empty())
        return 0;

    // From the last match back, so that the positions still to come stay where they were; one
    // edit block, so that the editor lays the text out once.
    QTextCursor edit(editor.document());
    edit.beginEditBlock();
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        edit.setPosition(int(*it));
        edit.setPosition(int(*it + f), QTextCursor::KeepAnchor);
        edit.insertText(replaceText);
    }
    edit.endEditBlock();
    const qsizetype grow = replaceText.size() - f;
    const qsizetype lastInNewText = matches.back() + qsizetype(matches.size() - 1) * grow;
    placeCaret(editor, int(lastInNewText + replaceText.size()));
    return int(matches.size());
}

int NoteSearch::validCurrentNote() const
{
    const int n = m_notes.currentNote();
    return n >= 1 && n <= m_notes.noteCount() ? n : 1;
}
