/*
 * Works the real program by keyboard and compares its accessible tree with what a screen reader
 * should find. Before each test SetUp puts one note, the help files and the settings in place,
 * then starts the program and keeps the ids of the note's window and the main window. Keys go to
 * whichever window has the keyboard, so windows are activated or dialogs awaited first. A tree is
 * a snapshot: after a change the tests read a new one and look the indexes up again.
 */
#include "accessibility_fixture.h"

#include <QFileInfo>

namespace {

using ScreenReader = AccessibilityFixture;

// Goes unescaped into the window and name patterns, so it must hold no special regular expression
// characters. It is also the note's first line, which the window is expected to bear as its title.
const QString caption = QStringLiteral("Buy a red umbrella");

// The names of a node's direct children of a role.
QStringList childNames(const AccessibilityFixture::Tree &tree, int parent, const QString &role)
{
    QStringList names;
    // The depth test ends the walk at the end of the parent's subtree, and the parent test leaves
    // out grandchildren. The parent must be a real index, not -1.
    for (int i = parent + 1; i < int(tree.size()) && tree[i].depth > tree[parent].depth; ++i)
        if (tree[i].parent == parent && tree[i].role == role)
            names << tree[i].name;
    return names;
}

QString dump(const AccessibilityFixture::Tree &tree)
{
    QString all;
    for (const auto &n : tree)
        all += QString(n.depth * 2, ' ') + '[' + n.role + "] " + n.name + " (" + n.description +
               ") " + n.states.join(',') + '\n';
    return all;
}

class ScreenReaderTest : public ScreenReader
{
protected:
    void SetUp() override
    {
        ScreenReader::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QFile note(programDir + "/1.HQN");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(caption.toUtf8() + "\r\n");
        note.close();
        const QString built = QFileInfo(QStringLiteral(HN_EXECUTABLE)).absolutePath();
        // The fixture copies only the executable into the program folder; the help files come from
        // beside the built one.
        for (const char *name : {"HNOTES95.HLP", "HNOTES95.CNT"})
            ASSERT_TRUE(QFile::copy(built + '/' + name, programDir + '/' + name));
        // Names must not hang on the hints: they are off.
        writeSettings({"HideFlashScreen=1", "Hints=0"});
        startAccessibleProgram();
        noteId = waitForWindow("^" + caption + "$");
        ASSERT_FALSE(noteId.isEmpty());
        mainId = window("^Harlix Notes 95$");
    }

    // The list's one line, once it reads as expected.
    QString listLine(const QString &pattern)
    {
        QString line;
        waitFor([&] {
            const Tree t = tree();
            const int list = first(t, "list", "^Notes$");
            const int item = list < 0 ? -1 : first(t, "list item", pattern, list);
            // Without a match this keeps the lines the list does have, joined by '|', so that a
            // timeout returns them for the failure message; without a list it is empty.
            line = item < 0 ? (list < 0 ? QString() : childNames(t, list, "list item").join('|'))
                            : t[item].name;
            return item >= 0;
        });
        return line;
    }

    QString noteId, mainId;
};

TEST_F(ScreenReaderTest, everyControlIsNamedAndTheListLineFollowsHideAllAndSetAlarm)
{
    Tree t = waitForNode("tool bar", "^Toolbar$");
    const int toolbar = first(t, "tool bar", "^Toolbar$");
    ASSERT_GE(toolbar, 0) << dump(t).toStdString();
    EXPECT_EQ(childNames(t, toolbar, "push button"),
              QStringList({"New", "Open", "Save All", "Delete", "Print", "Hide All", "Show All",
                           "Cascade All"}));
    EXPECT_EQ(listLine("^" + caption + ", shown$"), caption + ", shown");

    // A note is a window, its editor named by the note's caption and described without a
    // mouse instruction.
    const int note = first(t, "frame", "^" + caption + "$");
    ASSERT_GE(note, 0);
    const int editor = first(t, "text", "^" + caption + "$", note);
    ASSERT_GE(editor, 0);
    EXPECT_EQ(t[editor].description, QStringLiteral("No alarm"));

    // The alarm dialog, from the note's keys: every field named.
    activate(noteId);
    key("ctrl+a");
    const QString alarm = waitForWindow("^Alarm \\[");
    ASSERT_FALSE(alarm.isEmpty());
    t = waitForNode("dialog", "^Alarm \\[");
    const int dialog = first(t, "dialog", "^Alarm \\[");
    // Each name is anchored, so "Hours" is not met by a longer name, and EXPECT lets one run
    // report several missing fields.
    for (const auto &[role, name] : std::vector<std::pair<QString, QString>>{
             {"table", "Alarm Date"},
             {"text", "Hours"},
             {"text", "Minutes"},
             {"push button", "Hours Up"},
             {"push button", "Hours Down"},
             {"push button", "Minutes Up"},
             {"push button", "Minutes Down"},
             {"push button", "1 Year Back"},
             {"push button", "Today"},
             {"push button", "1 Month Forward"},
             {"list", "Weekdays to Repeat Alarm"},
         })
        EXPECT_GE(first(t, role, "^" + QRegularExpression::escape(name) + "$", dialog), 0)
            << role.toStdString() << " " << name.toStdString() << dump(t).toStdString();
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !shown("^Alarm \\["); }));
    const QString withAlarm = listLine("^" + caption + ", shown, alarm \\S+ \\d\\d:\\d\\d$");
    EXPECT_TRUE(withAlarm.startsWith(caption + ", shown, alarm ")) << withAlarm.toStdString();
    t = tree();
    EXPECT_TRUE(t[first(t, "text", "^" + caption + "$")].description.startsWith("Alarm: "));

    activate(mainId);
    key("alt+f");
    key("h");
    ASSERT_TRUE(waitFor([&] { return !shown("^" + caption + "$"); }));
    const QString hidden = listLine("^" + caption + ", hidden, alarm ");
    // The earlier line with only the state word exchanged is what is expected: the alarm's date
    // and time must come through hiding unchanged. The copy is needed because replace changes the
    // string it is called on.
    EXPECT_EQ(hidden, QString(withAlarm).replace(", shown,", ", hidden,"));

    // Shown again from the list, then its paragraph dialog.
    key("Return");
    // The id is looked up again instead of trusting that the window kept the old one.
    noteId = waitForWindow("^" + caption + "$");
    ASSERT_FALSE(noteId.isEmpty());
    activate(noteId);
    key("ctrl+g");
    ASSERT_FALSE(waitForWindow("^Format Selected Paragraph$").isEmpty());
    t = waitForNode("radio button", "^Align Left$");
    const int group = first(t, "panel", "^Align Paragraph$");
    ASSERT_GE(group, 0) << "the group's name has no padding";
    EXPECT_EQ(childNames(t, group, "radio button"),
              QStringList({"Align Left", "Center", "Align Right"}));
    const int left = first(t, "radio button", "^Align Left$");
    // The note was written as plain text without formatting, so the dialog is expected to open on
    // left alignment and, below, on indents of 0.
    EXPECT_TRUE(t[left].has("checked"));
    EXPECT_FALSE(t[first(t, "radio button", "^Center$")].has("checked"));
    EXPECT_GE(first(t, "panel", "^Indents$"), 0);
    const int right = first(t, "slider", "^Right Indent$");
    ASSERT_GE(right, 0);
    EXPECT_EQ(t[right].description, QStringLiteral("0 points"));
    EXPECT_EQ(t[first(t, "slider", "^Left Indent$")].description, QStringLiteral("0 points"));
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return !shown("^Format Selected Paragraph$"); }));

    // The About box: the logo named, each contact with its caption.
    activate(mainId);
    key("alt+h");
    key("a");
    // The box is recognised by its logo label, both when it opens and when it closes, not by a
    // window title.
    t = waitForNode("label", "^Harlix$");
    EXPECT_GE(first(t, "label", "^E-Mail : \\S+@\\S+, World Wide Web : \\S+, Phone : .+$"), 0);
    key("Return");
    ASSERT_TRUE(waitFor([&] { return first(tree(), "label", "^Harlix$") < 0; }));
    screenshot("accessible_names");

    // The help is a window of its own, which Escape closes.
    activate(mainId);
    key("F1");
    const QString help = waitForWindow("^Harlix Notes 95 Help$");
    ASSERT_FALSE(help.isEmpty());
    // The page and the window around it carry the same name; only the role tells them apart.
    t = waitForNode("document frame", "^Harlix Notes 95 Help$");
    const int topic = first(t, "document frame", "^Harlix Notes 95 Help$");
    ASSERT_GE(topic, 0) << "the contents page is a document, named by its title";
    EXPECT_TRUE(t[topic].text.contains(QStringLiteral("keeps your short notes on the desktop")))
        << t[topic].text.toStdString();
    EXPECT_GE(first(t, "frame", "^Harlix Notes 95 Help$"), 0);
    activate(help);
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return !shown("^Harlix Notes 95 Help$"); }));
}

TEST_F(ScreenReaderTest, theKeyboardAloneChangesTheNotesColoursInTheColourGrid)
{
    activate(mainId);
    key("alt+s");
    key("c");
    const QString dialog = waitForWindow("^Color Selection$");
    ASSERT_FALSE(dialog.isEmpty());
    // Until the dialog has the keyboard, the arrow keys would go to another window.
    ASSERT_TRUE(waitUntilActive(dialog));
    Tree t = waitForNode("list", "^Default Colors$");
    const int grid = first(t, "list", "^Default Colors$");
    const QStringList cells = childNames(t, grid, "list item");
    ASSERT_EQ(cells.size(), 16);
    EXPECT_EQ(cells[0], QStringLiteral("Black, text color"));
    EXPECT_EQ(cells[4], QStringLiteral("Navy"));

    // Four to the right is navy, the text colour; below it blue, the back colour.
    for (int i = 0; i < 4; ++i)
        key("Right");
    key("space");
    // The 16 cells lie in rows of eight, so Down goes from cell 4 to cell 4 + 8 = 12, the
    // BackIndex checked at the end.
    key("Down");
    key("b");
    ASSERT_TRUE(waitFor([&] {
        t = tree();
        // Indexes are found again in each new tree. A g of -1 would make the next searches cover
        // the whole tree, which is why g itself is tested; && reads t[blue] only when blue is a
        // real index.
        const int g = first(t, "list", "^Default Colors$");
        const int blue = first(t, "list item", "^Blue, back color$", g);
        return g >= 0 && first(t, "list item", "^Navy, text color$", g) >= 0 && blue >= 0 &&
               t[blue].has("focused");
    })) << childNames(t, first(t, "list", "^Default Colors$"), "list item").join('|').toStdString();
    screenshot("colour_grid_keys");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !shown("^Color Selection$"); }));

    activate(mainId);
    key("alt+f");
    key("x");
    // The settings file is read only after the program has ended, so what it writes while closing
    // is counted.
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(storedSetting("ForeIndex"), 4);
    EXPECT_EQ(storedSetting("BackIndex"), 12);
    // Blue is in the highest of the three bytes: navy, with 128 of blue, is 0x800000, and full
    // blue is 0xFF0000.
    EXPECT_EQ(storedSetting("ForeColor"), 0x800000);
    EXPECT_EQ(storedSetting("BackColor"), 0xFF0000);
}

} // namespace
