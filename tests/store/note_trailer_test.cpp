/*
 * Checks the line of fixed columns that stores a note's window, dates, repeat and visibility, both
 * when it is composed and when it is parsed. The columns have no separators, so a field that is
 * one character too wide moves everything behind it; many of the tests guard that width of 54
 * characters. Others cover defaults for unreadable fields, errors for impossible dates, the
 * transfer to and from a note, and the recognition or repair of lines that differ from the usual
 * form.
 */
#include "platform/files/app_error.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/note_trailer.h"

#include <gtest/gtest.h>

namespace {

// Counting from 0: the mark at 0, left, top, width and height in four characters each from 2, the
// window state at 18, the update time at 19, the alarm at 31, eight repeat characters at 43, the
// shown flag at 51 and the end mark at 52. Dates are year, month, day, hour and minute, twelve
// digits in all.
const QString example = QStringLiteral("{*  10  20 400 3000199703051407190001010101000000001*}");

TEST(NoteTrailer, composesTheExampleLineToTheCharacter)
{
    NoteTrailer t;
    t.bounds = QRect(10, 20, 400, 300);
    t.windowState = 0;
    // The 33 seconds and 250 milliseconds have no column and are dropped. The test that reads the
    // example back therefore expects 14:07:00.000.
    t.updated = DateTime::encode(1997, 3, 5, 14, 7, 33, 250);
    t.alarm = NoteTable::noAlarm();
    t.repeat = NoteTable::noRepeat();
    t.shown = true;
    EXPECT_EQ(t.compose(), example);
    EXPECT_EQ(example.size(), 54);
}

TEST(NoteTrailer, readsTheExampleBack)
{
    NoteTrailer t = NoteTrailer::parse(example);
    EXPECT_EQ(t.bounds, QRect(10, 20, 400, 300));
    EXPECT_EQ(t.windowState, 0);
    EXPECT_EQ(t.updated, DateTime::encode(1997, 3, 5, 14, 7, 0, 0));
    EXPECT_EQ(t.alarm, NoteTable::noAlarm());
    EXPECT_EQ(t.repeat, QStringLiteral("00000000"));
    EXPECT_TRUE(t.shown);
}

// One line to parse and the values expected from it. The dates and the repeat are left out, since
// the rows vary just the first 19 characters and the end.
struct FieldCase
{
    const char *name;
    QString line;
    QRect bounds;
    int state;
    bool shown;
};

// GoogleTest finds this function by the argument's type and uses it to show a row by its name when
// a test fails.
void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoteTrailerFields : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(NoteTrailerFields, takeTheirValueOrTheirDefault)
{
    const FieldCase &c = GetParam();
    NoteTrailer t = NoteTrailer::parse(c.line);
    EXPECT_EQ(t.bounds, c.bounds);
    EXPECT_EQ(t.windowState, c.state);
    EXPECT_EQ(t.shown, c.shown);
}

// The first 19 characters of a trailer followed by the example's dates, repeat and flag.
QString withHead(const char *head, const char *tail = "199703051407190001010101000000001*}")
{
    QString h = QLatin1String(head);
    return h.size() == 19 ? h + QLatin1String(tail) : QStringLiteral("a head of the wrong size");
}

// An unreadable field falls back by itself, without touching its neighbours: left and top to 0,
// width to 500, height to 300, state to 1. In nonDigitFields the height column holds " 30 ", and
// the space after the digits is enough to make it 300, while the width of 400 is still read. A
// dollar sign starts a hex number, so "$1F" gives 31. Just the flag "1" means shown; another
// digit, or a line that ends before the flag, means hidden.
INSTANTIATE_TEST_SUITE_P(
    Rows, NoteTrailerFields,
    ::testing::Values(
        FieldCase{"negativeLeft", withHead("{*  -5  20 400 3000"), QRect(-5, 20, 400, 300), 0,
                  true},
        FieldCase{"blankFields", withHead("{*                 "), QRect(0, 0, 500, 300), 1, true},
        FieldCase{"nonDigitFields", withHead("{* x10  2a 400 30 x"), QRect(0, 0, 400, 300), 1,
                  true},
        FieldCase{"hexField", withHead("{* $1F  20 400 3002"), QRect(31, 20, 400, 300), 2, true},
        FieldCase{"hiddenFlag",
                  withHead("{*  10  20 400 3000", "199703051407190001010101000000000*}"),
                  QRect(10, 20, 400, 300), 0, false},
        FieldCase{"otherFlagIsHidden",
                  withHead("{*  10  20 400 3000", "199703051407190001010101000000002*}"),
                  QRect(10, 20, 400, 300), 0, false},
        FieldCase{"shortLineIsHidden",
                  withHead("{*  10  20 400 3000", "19970305140719000101010100000000"),
                  QRect(10, 20, 400, 300), 0, false}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(NoteTrailer, boundsBeyondTheFieldsAreWrittenAsTheNearestValueAndReadBack)
{
    const struct
    {
        QRect window;
        // Four characters hold -999 to 9999, as the minus sign takes one of them. A left of -1100
        // is therefore stored as -999 and a height of 123456 as 9999, each value on its own.
        QRect stored;
    } rows[] = {
        {QRect(-1100, 20, 400, 300), QRect(-999, 20, 400, 300)},
        {QRect(10, -5000, 10000, 300), QRect(10, -999, 9999, 300)},
        {QRect(20000, 30, 250, 123456), QRect(9999, 30, 250, 9999)},
    };
    for (const auto &row : rows) {
        NoteTrailer t;
        t.bounds = row.window;
        t.windowState = 2;
        t.updated = DateTime::encode(1997, 3, 5, 14, 7, 0, 0);
        // An alarm is read back with one second and one millisecond, an update time with zero for
        // both. The values here are chosen that way, or the comparisons after parsing would fail.
        t.alarm = DateTime::encode(2027, 1, 2, 8, 0, 1, 1);
        t.repeat = QStringLiteral("10111110");
        t.shown = true;
        const QString line = t.compose();
        EXPECT_EQ(line.size(), 54) << line.toStdString();
        NoteTrailer back = NoteTrailer::parse(line);
        EXPECT_EQ(back.bounds, row.stored) << line.toStdString();
        EXPECT_EQ(back.windowState, 2);
        EXPECT_EQ(back.updated, t.updated);
        EXPECT_EQ(back.alarm, t.alarm);
        EXPECT_EQ(back.repeat, t.repeat);
        EXPECT_TRUE(back.shown);
    }
}

// A five-digit year shifted every later field, and the next start stopped loading there.
TEST(NoteTrailer, datesBeyondTheYear9999AreWrittenAsItsLastMinuteAndReadBack)
{
    // Adding 3 carries the last day of 9999 into the following year, where the year needs five
    // digits.
    const DateTime beyond = DateTime::encode(9999, 12, 31, 8, 0, 1, 1) + DateTime(3);
    for (int field = 0; field < 2; ++field) {
        SCOPED_TRACE(field == 0 ? "update" : "alarm");
        NoteTrailer t;
        t.windowState = 0;
        t.updated = field == 0 ? beyond : DateTime::encode(1997, 3, 5, 14, 7, 0, 0);
        t.alarm = field == 1 ? beyond : NoteTable::noAlarm();
        t.repeat = QStringLiteral("10100000");
        t.shown = true;
        const QString line = t.compose();
        EXPECT_EQ(line.size(), 54) << line.toStdString();
        // Update time and alarm start at 19 and 31. The stored time is 23:59 and not the 08:00 of
        // the start value, so the whole date is replaced, not just its year.
        EXPECT_EQ(line.mid(field == 0 ? 19 : 31, 12), QStringLiteral("999912312359"));
        NoteTrailer back;
        ASSERT_NO_THROW(back = NoteTrailer::parse(line)) << line.toStdString();
        // Repeat and flag stand behind both dates, so they show whether a date kept its twelve
        // characters.
        EXPECT_EQ(back.repeat, t.repeat);
        EXPECT_TRUE(back.shown);
    }
}

TEST(NoteTrailer, anOldLineWithAFiveCharacterWidthShiftsTheDatesIntoAnError)
{
    // "0 30" is read as the height and the dates start one place late.
    EXPECT_THROW(NoteTrailer::parse(
                     QStringLiteral("{*  10  2010000 3000199703051407190001010101000000001*}")),
                 AppError);
}

TEST(NoteTrailer, invalidDatesStopTheReadingWithTheirMessages)
{
    struct Row
    {
        QString line;
        const char *message;
    } rows[] = {
        {QStringLiteral("{*  10  20 400 3000199713051407190001010101000000001*}"),
         "Invalid argument to date encode"},
        {QStringLiteral("{*  10  20 400 3000199704311407190001010101000000001*}"),
         "Invalid argument to date encode"},
        {QStringLiteral("{*  10  20 400 3000199703052407190001010101000000001*}"),
         "Invalid argument to time encode"},
        {QStringLiteral("{*  10  20 400 3000199703051460190001010101000000001*}"),
         "Invalid argument to time encode"},
    };
    for (const Row &r : rows) {
        try {
            NoteTrailer::parse(r.line);
            // Reached when parsing did not throw; without it a line that is accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << r.line.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QLatin1String(r.message)) << r.line.toStdString();
        }
    }
}

TEST(NoteTrailer, givesANoteItsFieldsAndBackTheSame)
{
    // State 2 is the maximized window. The repeat "12345678" is carried over as it stands, though
    // its characters are not just 0 and 1, and the flag "9" makes the note hidden.
    NoteTrailer t = NoteTrailer::parse(
        QStringLiteral("{*  10  20 400 3002199703051407199801020304123456789*}"));
    Note note;
    t.applyTo(note);
    EXPECT_EQ(note.bounds, QRect(10, 20, 400, 300));
    EXPECT_EQ(note.windowState, Note::Maximized);
    EXPECT_EQ(note.updated, t.updated);
    EXPECT_EQ(note.alarm, DateTime::encode(1998, 1, 2, 3, 4, 1, 1));
    EXPECT_EQ(note.repeat, QStringLiteral("12345678"));
    EXPECT_FALSE(note.visible);
    // Builds a trailer from the note again; a field lost in either direction makes the two differ.
    EXPECT_TRUE(NoteTrailer::of(note) == t);
}

TEST(NoteTrailer, comparesEveryFieldButTheUpdateTime)
{
    const NoteTrailer base = NoteTrailer::parse(example);
    struct Case
    {
        const char *name;
        void (*change)(NoteTrailer &);
        bool same;
    };
    const Case cases[] = {
        {"updateTime", [](NoteTrailer &t) { t.updated = DateTime::encode(2001, 1, 1, 0, 0, 0, 0); },
         true},
        {"bounds", [](NoteTrailer &t) { t.bounds.moveLeft(11); }, false},
        {"size", [](NoteTrailer &t) { t.bounds.setWidth(401); }, false},
        {"state", [](NoteTrailer &t) { t.windowState = 1; }, false},
        {"alarm", [](NoteTrailer &t) { t.alarm = DateTime::encode(2001, 1, 1, 0, 0, 1, 1); },
         false},
        {"repeat", [](NoteTrailer &t) { t.repeat = QStringLiteral("01000000"); }, false},
        {"shown", [](NoteTrailer &t) { t.shown = false; }, false},
    };
    // Each case changes one field of a fresh copy, and the comparison is made both ways round so
    // that it cannot depend on which side holds the change.
    for (const Case &c : cases) {
        NoteTrailer changed = base;
        c.change(changed);
        EXPECT_EQ(changed.sameIgnoringUpdate(base), c.same) << c.name;
        EXPECT_EQ(base.sameIgnoringUpdate(changed), c.same) << c.name;
    }
}

TEST(NoteTrailer, defaultsGiveTheFirstOfJanuary1901)
{
    // With every date column missing, each part falls back by itself: the year to 1901, month,
    // day, hour and minute to 1. That is not the value for no alarm, which lies in 1900, so such a
    // line does give the note an alarm.
    NoteTrailer t = NoteTrailer::parse(QStringLiteral("{*"));
    EXPECT_EQ(t.updated, DateTime::encode(1901, 1, 1, 1, 1, 0, 0));
    EXPECT_EQ(t.alarm, DateTime::encode(1901, 1, 1, 1, 1, 1, 1));
    EXPECT_TRUE(NoteTable::hasAlarm(t.alarm));
    // The time of day does not count here: 23:59 on the first of January 1900 is still no alarm,
    // although noAlarm() itself is written with 01:01.
    EXPECT_FALSE(NoteTable::hasAlarm(DateTime::encode(1900, 1, 1, 23, 59, 0, 0)));
}

TEST(NoteTrailer, strippingNeedsDigitsAtPositionsSixAndTen)
{
    // Positions count from one and are where the last digits of left and top stand. The opening
    // mark is not looked at, as the line starting with "xx" shows, and a line too short to have a
    // tenth character is refused.
    EXPECT_TRUE(NoteTrailer::isStrippable(example));
    EXPECT_TRUE(NoteTrailer::isStrippable(QStringLiteral("xx  10  20*}")));
    EXPECT_FALSE(NoteTrailer::isStrippable(QStringLiteral("see {* here")));
    EXPECT_FALSE(NoteTrailer::isStrippable(QStringLiteral("{*  10")));
}

TEST(NoteTrailer, legacyBoundsComeFromTheLineBeforeTheLast)
{
    // The same four columns of four characters, but starting at 0 since there is no opening mark.
    // Text without numbers and a null string both give the default window.
    EXPECT_EQ(NoteTrailer::parseLegacyBounds(QStringLiteral("  10  20 400 300")),
              QRect(10, 20, 400, 300));
    EXPECT_EQ(NoteTrailer::parseLegacyBounds(QStringLiteral("hello")), QRect(0, 0, 500, 300));
    EXPECT_EQ(NoteTrailer::parseLegacyBounds(QString()), QRect(0, 0, 500, 300));
}

} // namespace

TEST(NoteTrailer, aRewrittenPaddingIsRepairedAndOtherLinesStayAsTheyAre)
{
    const struct
    {
        QString line;
        QString repaired;
    } cases[] = {
        {u"{*\u2006 \u2006 10\u2006 \u2006 20 400 3000199703051407190001010101000000001*}"_qs,
         u"{*  10  20 400 3000199703051407190001010101000000001*}"_qs},
        {u"{*\u00a0\u00a010\u00a0\u00a020 400 3000199703051407190001010101000000001*}"_qs,
         u"{*  10  20 400 3000199703051407190001010101000000001*}"_qs},
        {example, example},
        {u"caf\u00e9 \u2006 au lait"_qs, u"caf\u00e9 \u2006 au lait"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(NoteTrailer::repaired(c.line), c.repaired);
    }
}
