/*
 * Tests searching and replacing at two levels: searchNoteText within a single editor, and
 * NoteSearch across numbered notes behind a fake. The state between calls lives in the notes
 * themselves, as the current note and the selection in its editor. A find starts from that
 * selection and leaves its match selected, so repeating the call moves on to the next match. When
 * a note has no further match the search goes on to its neighbour and wraps around at the ends.
 * Replace All ignores the caret and runs downwards from the start of the current note.
 */
#include "output/note_search.h"
#include "output/searchable_notes.h"

#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Direction = SearchOptions::Direction;
using Case = SearchOptions::Case;

// Notes as plain editors, numbered from 1, remembering which were brought to the front.
class FakeNotes : public SearchableNotes
{
public:
    explicit FakeNotes(const QStringList &texts)
    {
        for (const QString &text : texts) {
            editors.push_back(std::make_unique<QTextEdit>());
            editors.back()->setPlainText(text);
        }
    }

    int noteCount() const override { return int(editors.size()); }
    int currentNote() const override { return current; }
    void setCurrentNote(int n) override { current = n; }
    // Notes count from 1 and the vector from 0, so n must lie between 1 and noteCount(). Nothing
    // checks this: with no notes, current is 0 and there is no editor to ask for.
    QTextEdit *editor(int n) override { return editors[std::size_t(n - 1)].get(); }
    void bringToFront(int n) override { fronted.push_back(n); }
    bool anyKeptOnTop() const override { return false; }

    QString text(int n) { return editor(n)->toPlainText(); }
    // Anchors at start and puts the caret at the end of the selection. A length of 0 just places
    // the caret.
    void select(int n, int start, int length)
    {
        QTextCursor c(editor(n)->document());
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        // textCursor and its setter work on copies, so the selection takes effect in the editor
        // only when the cursor is handed back.
        editor(n)->setTextCursor(c);
    }
    // Gives start and length, not start and end, so that results compare directly with the
    // arguments of select.
    std::pair<int, int> selection(int n)
    {
        QTextCursor c = editor(n)->textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }

    std::vector<std::unique_ptr<QTextEdit>> editors;
    // Starts on the first note. A test without notes has to set it to 0 itself.
    int current = 1;
    // The notes brought to the front, in order and with repeats, so that an unwanted extra call
    // shows.
    std::vector<int> fronted;
};

SearchOptions down(const QString &text, Case c = Case::Ignore)
{
    return {text, Direction::Down, c};
}

SearchOptions up(const QString &text, Case c = Case::Ignore)
{
    return {text, Direction::Up, c};
}

struct OneNoteCase
{
    const char *name;
    QString text;
    int selStart;
    int selLength;
    SearchOptions options;
    int expected; // where the match starts, -1 for none
};

class SearchNoteTextTest : public testing::TestWithParam<OneNoteCase>
{
};

TEST_P(SearchNoteTextTest, selectsTheMatchOrLeavesTheSelectionAlone)
{
    const OneNoteCase &c = GetParam();
    FakeNotes notes({c.text});
    notes.select(1, c.selStart, c.selLength);
    const bool found = NoteSearch::searchNoteText(*notes.editor(1), c.options);
    EXPECT_EQ(found, c.expected >= 0);
    // The length is counted in UTF-16 units like the editor's positions, so a character beyond the
    // basic plane is selected with length 2.
    if (c.expected >= 0)
        EXPECT_EQ(notes.selection(1), std::pair(c.expected, int(c.options.findText.size())));
    else
        EXPECT_EQ(notes.selection(1), std::pair(c.selStart, c.selLength));
}

// Downwards the search starts at the selection's end: in "abc abc abc" with 4 to 7 selected the
// next match is at 8, and in "aaa" with two selected the single letter left cannot hold "aa".
// Upwards a match must end by the selection's start: in "abcabc" from 5 the one at 3 would end at
// 6, so the one at 0 is taken. Ignoring case keeps lengths: "STRASSE" neither matches the sharp s
// spelling nor shifts the match behind it from 8. A paragraph mark counts as one position, which
// puts "d" at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchNoteTextTest,
    testing::Values(
        OneNoteCase{"continuesBehindTheSelection", "abc abc abc", 4, 3, down("abc"), 8},
        OneNoteCase{"neverInsideTheSelection", "aaa", 0, 2, down("aa"), -1},
        OneNoteCase{"findsAtTheVeryEnd", "xyz", 0, 0, down("yz"), 1},
        OneNoteCase{"longerThanTheRestIsNotFound", "abc", 2, 0, down("cd"), -1},
        OneNoteCase{"emptyFindTextIsNeverFound", "abc", 0, 0, down(""), -1},
        OneNoteCase{"ignoringCaseLowerFindsUpper", "one TWO", 0, 0, down("two"), 4},
        OneNoteCase{"ignoringCaseUpperFindsMixed", "one tWo", 0, 0, down("TWO"), 4},
        OneNoteCase{"ignoringCaseAccentsFollowUnicode", "caf\u00e9 CAF\u00c9", 4, 0,
                    down("caf\u00e9"), 5},
        OneNoteCase{"ignoringCaseBeyondTheBasicPlane", "x \U00010400", 0, 0, down("\U00010428"), 2},
        OneNoteCase{"ignoringCaseKeepsEveryCharacterInItsPlace", "STRASSE stra\u00dfe", 0, 0,
                    down("stra\u00dfe"), 8},
        OneNoteCase{"matchingCaseSkipsOtherCase", "Two TWO two", 0, 0, down("two", Case::Match), 8},
        OneNoteCase{"matchingCaseFindsNone", "TWO", 0, 0, down("two", Case::Match), -1},
        OneNoteCase{"acrossAParagraphMark", "ab\ncd", 0, 0, down("d"), 4},
        OneNoteCase{"upwardEndsAtTheSelectionStart", "abcabc", 6, 0, up("abc"), 3},
        OneNoteCase{"upwardNeverReachesPastTheSelectionStart", "abcabc", 5, 1, up("abc"), 0},
        OneNoteCase{"upwardIgnoresTheSelectionItself", "abc", 0, 3, up("abc"), -1},
        OneNoteCase{"upwardFromTheStartFindsNothing", "abc", 0, 0, up("a"), -1},
        OneNoteCase{"upwardMatchingCase", "ab AB", 5, 0, up("ab", Case::Match), 0}),
    [](const testing::TestParamInfo<OneNoteCase> &row) { return row.param.name; });

TEST(SearchNoteTextTest, searchesALongNoteToItsEnd)
{
    // Longer than a 16-bit count: the whole text is searched both ways.
    QString text(70000, QLatin1Char('x'));
    // Replaces four characters by four, so the length stays 70000 and the last word starts at
    // 69996.
    text.replace(0, 4, QStringLiteral("head"));
    text.replace(69996, 4, QStringLiteral("tail"));
    FakeNotes notes({text});
    ASSERT_TRUE(NoteSearch::searchNoteText(*notes.editor(1), down("TAIL")));
    EXPECT_EQ(notes.selection(1), std::pair(69996, 4));
    // Puts the caret at the very end, so the upward search has to cross the whole text to reach
    // the match at 0.
    notes.select(1, 70000, 0);
    ASSERT_TRUE(NoteSearch::searchNoteText(*notes.editor(1), up("head")));
    EXPECT_EQ(notes.selection(1), std::pair(0, 4));
}

TEST(NoteSearchTest, findsInTheStartingNoteBeforeItsSelectionAfterEveryOtherNote)
{
    FakeNotes notes({"needle here", "hay", "more hay"});
    // Selects "here", which ends the note. Nothing is left behind it, so the search goes through
    // notes 2 and 3 and finds "needle" on coming back to note 1 from its start.
    notes.select(1, 7, 4);
    NoteSearch search(notes);
    EXPECT_TRUE(search.dlgFindFind(down("needle")));
    EXPECT_EQ(notes.current, 1);
    EXPECT_EQ(notes.selection(1), std::pair(0, 6));
    // The notes passed on the way are not brought to the front, only the one with the match.
    EXPECT_EQ(notes.fronted, std::vector<int>{1});
    // The notes on the way had their carets put at their starts.
    EXPECT_EQ(notes.selection(2), std::pair(0, 0));
    EXPECT_EQ(notes.selection(3), std::pair(0, 0));
}

TEST(NoteSearchTest, aTextFoundNowhereEndsOnTheNoteAfterTheStartingOne)
{
    for (Direction direction : {Direction::Down, Direction::Up}) {
        SCOPED_TRACE(direction == Direction::Down ? "down" : "up");
        FakeNotes notes({"one", "two", "three"});
        notes.current = 2;
        notes.select(2, 1, 1);
        NoteSearch search(notes);
        EXPECT_FALSE(search.dlgFindFind({"none", direction, Case::Ignore}));
        EXPECT_TRUE(notes.fronted.empty());
        const bool isDown = direction == Direction::Down;
        // The search starts in note 2, goes round until it has been there again and then takes one
        // more step: to 3 going down, to 1 going up.
        EXPECT_EQ(notes.current, isDown ? 3 : 1);
        // Every note was visited: carets at the starts going down, at the ends going up.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(notes.selection(n).second, 0) << n;
        // The old selection at 1 is gone. Going up, the caret stands behind the three letters of
        // "two".
        EXPECT_EQ(notes.selection(2).first, isDown ? 0 : 3);
    }
}

TEST(NoteSearchTest, aSingleNoteWithoutTheTextEndsWithItsCaretAtTheStart)
{
    FakeNotes notes({"some text"});
    notes.select(1, 5, 4);
    NoteSearch search(notes);
    EXPECT_FALSE(search.dlgFindFind(down("absent")));
    // With a single note the step to the next one wraps to the same note, so the current number
    // stays 1.
    EXPECT_EQ(notes.current, 1);
    EXPECT_EQ(notes.selection(1), std::pair(0, 0));
    EXPECT_TRUE(notes.fronted.empty());
}

TEST(NoteSearchTest, findNextGoesOnBehindTheLastMatchAndWrapsAround)
{
    FakeNotes notes({"x one x", "two", "x three"});
    notes.select(1, 0, 0);
    NoteSearch search(notes);
    // Pairs of note number and match position for four calls in a row. Note 1 matches at 0 and
    // again at 6, note 2 has no match, note 3 matches at 0, and the fourth call wraps around to
    // the first match.
    const std::pair<int, int> expected[] = {{1, 0}, {1, 6}, {3, 0}, {1, 0}};
    for (auto [note, at] : expected) {
        ASSERT_TRUE(search.dlgFindFind(down("X")));
        EXPECT_EQ(notes.current, note);
        EXPECT_EQ(notes.selection(note), std::pair(at, 1));
    }
}

TEST(NoteSearchTest, upwardGoesToTheEndOfThePreviousNote)
{
    FakeNotes notes({"ab ab", "cd"});
    notes.current = 2;
    notes.select(2, 2, 0);
    NoteSearch search(notes);
    ASSERT_TRUE(search.dlgFindFind(up("ab")));
    EXPECT_EQ(notes.current, 1);
    // The previous note is entered from its end, so the later of its two matches, at 3, is found
    // before the one at 0.
    EXPECT_EQ(notes.selection(1), std::pair(3, 2));
}

TEST(NoteSearchTest, nothingHappensWithoutNotes)
{
    FakeNotes notes({});
    // Matches an empty set of notes, where no number is valid. All three operations have to return
    // before asking for an editor.
    notes.current = 0;
    NoteSearch search(notes);
    EXPECT_FALSE(search.dlgFindFind(down("a")));
    search.replace(QStringLiteral("b"));
    EXPECT_EQ(search.replaceAll(down("a"), QStringLiteral("b")), 0);
    EXPECT_EQ(notes.current, 0);
}

struct ReplaceAllCase
{
    const char *name;
    QStringList texts;
    // The note in which Replace All starts.
    int current;
    SearchOptions options;
    QString replaceText;
    QStringList expected;
    // The note that is current afterwards. Unless a row says otherwise, that is the starting one.
    int endsOn = current;
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceAllCase>
{
};

TEST_P(ReplaceAllTest, replacesEveryMatchOnceAndEnds)
{
    const ReplaceAllCase &c = GetParam();
    FakeNotes notes(c.texts);
    notes.current = c.current;
    // The caret is anywhere: Replace All starts at the start of the current note.
    notes.select(c.current, int(notes.text(c.current).size()), 0);
    NoteSearch search(notes);
    search.replaceAll(c.options, c.replaceText);
    for (int n = 1; n <= notes.noteCount(); ++n)
        EXPECT_EQ(notes.text(n), c.expected[n - 1]) << n;
    EXPECT_EQ(notes.current, c.endsOn);
    // Unlike a find, Replace All brings no note to the front, whatever it replaced.
    EXPECT_TRUE(notes.fronted.empty());
}

// The search goes on behind each inserted text, so "a" to "aa" or "ab" to "xab" ends and does not
// match its own result. After the last note it wraps to the first, and a starting note that had
// matches is not replaced a second time. Starting in "b", which has none, the run passes that note
// again and ends one further on, on 3. An upward request gives the same result as a downward one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(
        ReplaceAllCase{
            "inOneNote", {"cat, Cat and CAT"}, 1, down("cat"), "dog", {"dog, dog and dog"}},
        ReplaceAllCase{"matchingCase",
                       {"cat, Cat and CAT"},
                       1,
                       down("Cat", Case::Match),
                       "dog",
                       {"cat, dog and CAT"}},
        ReplaceAllCase{"replaceTextHoldingTheFindText", {"a b a"}, 1, down("a"), "aa", {"aa b aa"}},
        ReplaceAllCase{"replaceTextEndingInTheFindText",
                       {"ab ab", "ab"},
                       2,
                       down("ab"),
                       "xab",
                       {"xab xab", "xab"}},
        ReplaceAllCase{"everyNoteFromTheCurrentOneAround",
                       {"a1", "a2", "a3"},
                       2,
                       down("a"),
                       "bb",
                       {"bb1", "bb2", "bb3"}},
        // Searched a second time, from its start, as a search that found nothing would be.
        ReplaceAllCase{"startingNoteWithoutMatches",
                       {"a", "b", "a"},
                       2,
                       down("a"),
                       "aa",
                       {"aa", "b", "aa"},
                       3},
        ReplaceAllCase{"withNothing", {"a-b-c"}, 1, down("-"), "", {"abc"}},
        ReplaceAllCase{"upwardRequestStillRunsDown", {"x", "x"}, 1, up("x"), "y", {"y", "y"}}),
    [](const testing::TestParamInfo<ReplaceAllCase> &row) { return row.param.name; });

TEST(NoteSearchTest, replaceAllLeavesTheCaretBehindTheLastInsertAndCanBeUndoneAtOnce)
{
    FakeNotes notes({"a", "a a a end", "x"});
    NoteSearch search(notes);
    // One match in the first note, three in the second and none in the third make 4.
    EXPECT_EQ(search.replaceAll(down("a"), QStringLiteral("bcd")), 4);
    EXPECT_EQ(notes.text(2), QStringLiteral("bcd bcd bcd end"));
    // The three inserts and the two blanks between them take 11 characters, so the caret stands
    // before " end" with nothing selected.
    EXPECT_EQ(notes.selection(2), std::pair(11, 0));
    // A single undo must take back all three replacements in this note, so they have to form one
    // editing step.
    notes.editor(2)->undo();
    EXPECT_EQ(notes.text(2), QStringLiteral("a a a end"));
}

TEST(NoteSearchTest, replaceAllKeepsTheFormatOfTheTextAround)
{
    FakeNotes notes({""});
    QTextCursor c(notes.editor(1)->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The blank belongs to the bold part, and "two" follows in the default format, so the text
    // holds two formats side by side.
    c.insertText(QStringLiteral("one "), bold);
    c.insertText(QStringLiteral("two"), QTextCharFormat());
    NoteSearch search(notes);
    search.replaceAll(down("one"), QStringLiteral("three"));
    QTextCursor at(notes.editor(1)->document());
    // charFormat describes the character before the cursor. Position 1 therefore asks about the
    // first letter of "three", and the end of the text about the last letter of "two".
    at.setPosition(1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(notes.text(1).size());
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(notes.text(1), QStringLiteral("three two"));
}

TEST(NoteSearchTest, replaceChangesAnySelectionAndNothingWithoutOne)
{
    FakeNotes notes({"first second", "third"});
    notes.current = 1;
    NoteSearch search(notes);
    // A bare caret in the middle of a word: with nothing selected, replace must not insert
    // anything.
    notes.select(1, 3, 0);
    search.replace(QStringLiteral("new"));
    EXPECT_EQ(notes.text(1), QStringLiteral("first second"));

    // Selects "second" by hand. No search has run, so replace acts on whatever is selected without
    // comparing it with a search text.
    notes.select(1, 6, 6);
    search.replace(QStringLiteral("2nd"));
    EXPECT_EQ(notes.text(1), QStringLiteral("first 2nd"));
    // The caret ends up behind the insert, at 6 + 3 = 9, with nothing selected, so a second
    // replace would change nothing.
    EXPECT_EQ(notes.selection(1), std::pair(9, 0));
    // Nothing is searched: the second note is not touched.
    EXPECT_EQ(notes.text(2), QStringLiteral("third"));
    EXPECT_EQ(notes.current, 1);
}

} // namespace
