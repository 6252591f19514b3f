/*
 * Checks how an argument list becomes the text of an Exec value and is read back. compose and
 * split are tested on fixed examples and then against each other, and input without a faithful
 * form must give an empty optional, not altered text. mainGroupValue is tested on whole entry
 * texts built in the test.
 */
#include "platform/desktop/desktop_entry_exec.h"

#include <gtest/gtest.h>

namespace {

// The freedesktop desktop-entry rules' own examples of quoting, as they stand in a desktop file.
TEST(DesktopEntryExecTest, composesTheFormsTheDesktopEntryRulesGive)
{
    EXPECT_EQ(DesktopEntryExec::compose({QStringLiteral("/opt/a b/prog")}),
              QStringLiteral("\"/opt/a b/prog\""));
    // A literal backslash in a quoted argument is four in the file, a dollar sign \\$.
    EXPECT_EQ(DesktopEntryExec::compose({QStringLiteral("a\\b")}),
              QStringLiteral("\"a\\\\\\\\b\""));
    // Quoting turns $ into \$, and the file's string escaping then doubles that backslash, which
    // gives \\$.
    EXPECT_EQ(DesktopEntryExec::compose({QStringLiteral("$HOME")}),
              QStringLiteral("\"\\\\$HOME\""));
    EXPECT_EQ(DesktopEntryExec::compose({QStringLiteral("say \"hi\"")}),
              QStringLiteral("\"say \\\\\"hi\\\\\"\""));
    // Quotes don't stop field codes, so a literal percent sign is doubled.
    EXPECT_EQ(DesktopEntryExec::compose({QStringLiteral("100%f")}), QStringLiteral("\"100%%f\""));
    EXPECT_EQ(DesktopEntryExec::compose(
                  {QStringLiteral("/p"), QStringLiteral("--help-file"), QStringLiteral("/h")}),
              QStringLiteral("\"/p\" \"--help-file\" \"/h\""));

    EXPECT_EQ(DesktopEntryExec::split(QStringLiteral("prog --x \"a b\" 50%%")),
              QStringList({"prog", "--x", "a b", "50%"}));
    EXPECT_EQ(DesktopEntryExec::split(QStringLiteral("\"\\\\\\\\ \\\\$ \\\\` \\\\\"\"")),
              QStringList({"\\ $ ` \""}));
}

TEST(DesktopEntryExecTest, hostileArgumentsReadBackAsTheyWere)
{
    const QStringList hostile = {
        QStringLiteral("/home/p/Harlix Notes 95/hnotes95"),
        QStringLiteral("/it's \"quoted\" `tick`/x"),
        QStringLiteral("/$HOME and ${x} $(id)/x"),
        QStringLiteral("/100% %f %U %%/x"),
        QStringLiteral("/back\\slash\\\\/x\\"),
        QStringLiteral("/semi;colon #hash *star ?q <in >out |pipe &amp ~tilde/x"),
        QStringLiteral("/tab\there/new\nline/cr\rx"),
        QStringLiteral("/\\s\\n\\t not escapes/x"),
        QStringLiteral("/Notizen – ünïcødé 日本/x"),
        QStringLiteral("--help-file"),
    };
    for (const QString &argument : hostile) {
        // Passed twice, so a character that spoils the gap between arguments shows up too.
        const auto exec = DesktopEntryExec::compose({argument, argument});
        ASSERT_TRUE(exec) << qPrintable(argument);
        // A raw line break would end the key's line in the file.
        EXPECT_FALSE(exec->contains(u'\n')) << qPrintable(*exec);
        EXPECT_EQ(DesktopEntryExec::split(*exec), QStringList({argument, argument}))
            << qPrintable(*exec);
    }
}

TEST(DesktopEntryExecTest, whatNoValueCanCarryIsRefused)
{
    EXPECT_FALSE(DesktopEntryExec::compose({}));
    EXPECT_FALSE(DesktopEntryExec::compose({QString()}));
    EXPECT_FALSE(DesktopEntryExec::compose({QStringLiteral("/a\x01/b")}));
    EXPECT_FALSE(DesktopEntryExec::compose({QStringLiteral("/a\x7f")}));
    EXPECT_FALSE(DesktopEntryExec::escapeString(QStringLiteral("bell\a")));
    EXPECT_EQ(DesktopEntryExec::escapeString(QStringLiteral("a\\b\nc")),
              QStringLiteral("a\\\\b\\nc"));

    // An unclosed quote, a dangling backslash, reserved characters outside quotes, a backslash
    // before a plain letter, field codes and a lone percent sign must all give no list.
    for (const char *broken :
         {"\"unclosed", "a b\\", "un$quoted", "\"\\\\x\"", "%f", "\"%u\"", "50%", "a;b"})
        EXPECT_FALSE(DesktopEntryExec::split(QString::fromUtf8(broken))) << broken;
}

TEST(DesktopEntryExecTest, aKeysValueIsReadFromTheMainGroupOnly)
{
    // Path stands four more times as a decoy: in a comment, in the groups before and after, and as
    // the start of PathX.
    const QString entry =
        QStringLiteral("# Path=/comment\n[Other]\nPath=/other\n[Desktop Entry]\nPathX=/x\n"
                       "Path =  /a\\\\b\\sc\n[Desktop Action y]\nPath=/action\n");
    EXPECT_EQ(DesktopEntryExec::mainGroupValue(entry, QLatin1String("Path")),
              QStringLiteral("/a\\b c"));
    EXPECT_FALSE(DesktopEntryExec::mainGroupValue(entry, QLatin1String("Name")));
    // The text ends inside an escape, so there is no value to give.
    EXPECT_FALSE(DesktopEntryExec::mainGroupValue(QStringLiteral("[Desktop Entry]\nPath=/a\\"),
                                                  QLatin1String("Path")));
}

} // namespace
