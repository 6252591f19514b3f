/*
 * Feeds command texts to ProgramManagerCommand::parse and checks both outcomes. Readable texts
 * must give the right kind and the arguments without their outer quotes and blanks; refused ones
 * must give no command and an error text that names the reason. Two tables drive two parameterised
 * tests, and a last test covers the length limit.
 */
#include "platform/desktop/program_manager_command.h"

#include <gtest/gtest.h>

namespace {

using Kind = ProgramManagerCommand::Kind;

struct Readable
{
    const char *name;
    const char *text;
    Kind kind;
    // As parse returns them: enclosing quotes removed, blanks outside quotes dropped, blanks
    // inside quotes kept.
    QStringList arguments;
};

class ReadableCommand : public ::testing::TestWithParam<Readable>
{
};

TEST_P(ReadableCommand, readsItsKindAndArguments)
{
    QString error;
    const auto command = ProgramManagerCommand::parse(QString::fromUtf8(GetParam().text), &error);
    // Stops the test here when there is no command, because the lines below dereference it.
    ASSERT_TRUE(command) << qPrintable(error);
    EXPECT_EQ(command->kind, GetParam().kind);
    EXPECT_EQ(command->arguments, GetParam().arguments);
}

// The hard rows are paths that contain quotes and commas themselves. A quote inside the path does
// not end it just because a comma follows: "/p","q/hnotes95",N gives the path /p","q/hnotes95 and
// the name N. With "/x","N" the second part is a whole quoted argument, so there the result is /x
// and N.
INSTANTIATE_TEST_SUITE_P(
    Commands, ReadableCommand,
    ::testing::Values(
        Readable{
            "group", "[CreateGroup(Harlix Notes 95)]\r\n", Kind::CreateGroup, {"Harlix Notes 95"}},
        Readable{"program",
                 "[AddItem(\"/home/p/Harlix Notes 95/hnotes95\",Harlix Notes 95)]\r\n",
                 Kind::AddItem,
                 {"/home/p/Harlix Notes 95/hnotes95", "Harlix Notes 95"}},
        Readable{"help",
                 "[AddItem(\"/home/p/H/HNOTES95.HLP\",Harlix Notes 95 Help)]",
                 Kind::AddItem,
                 {"/home/p/H/HNOTES95.HLP", "Harlix Notes 95 Help"}},
        Readable{"anyCaseAndAQuotedName",
                 "[createGROUP(\"a, (quoted) [name]\")]",
                 Kind::CreateGroup,
                 {"a, (quoted) [name]"}},
        Readable{"blanksAroundTheWholeAndTheArguments",
                 " \t[AddItem( \"/x/y\" , Name  )]\n ",
                 Kind::AddItem,
                 {"/x/y", "Name"}},
        Readable{"blanksInsideQuotesKept",
                 "[AddItem(\" /x y \",\" N \")]",
                 Kind::AddItem,
                 {" /x y ", " N "}},
        Readable{"noItemName", "[AddItem(\"/x/y\")]", Kind::AddItem, {"/x/y"}},
        Readable{"bareArguments", "[AddItem(/x/y,N)]", Kind::AddItem, {"/x/y", "N"}},
        Readable{"aPathWithQuoteAndComma",
                 "[AddItem(\"/a\",b\"/hnotes95\",N)]",
                 Kind::AddItem,
                 {"/a\",b\"/hnotes95", "N"}},
        Readable{"aPathThatLooksLikeTwoArguments",
                 "[AddItem(\"/p\",\"q/hnotes95\",N)]",
                 Kind::AddItem,
                 {"/p\",\"q/hnotes95", "N"}},
        Readable{"aPathWithBracketsAndParentheses",
                 "[AddItem(\"/a)]b[(/x\",N)]",
                 Kind::AddItem,
                 {"/a)]b[(/x", "N"}},
        Readable{"twoQuotedArguments", "[AddItem(\"/x\",\"N\")]", Kind::AddItem, {"/x", "N"}},
        Readable{"unicode", "[CreateGroup(Notizen – ü)]", Kind::CreateGroup, {"Notizen – ü"}}),
    [](const auto &row) { return std::string(row.param.name); });

struct Refused
{
    const char *name;
    const char *text;
    // Matched as a substring, so the wording around it may change without breaking the test.
    const char *reason; // part of the error text
};

class RefusedCommand : public ::testing::TestWithParam<Refused>
{
};

TEST_P(RefusedCommand, isRefusedWithItsReason)
{
    QString error;
    EXPECT_FALSE(ProgramManagerCommand::parse(QString::fromUtf8(GetParam().text), &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(error);
}

// The reasons follow the order in which a text is taken apart: square brackets, parentheses,
// command name, then arguments. [CreateGroup x] has its brackets and so fails on the parentheses,
// and [DeleteGroup(x)] has both and so fails on its name. Two commands in a row begin and end like
// one, and are refused when the inside is read.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedCommand,
    ::testing::Values(Refused{"empty", "", "square brackets"},
                      Refused{"noBrackets", "CreateGroup(x)", "square brackets"},
                      Refused{"unclosed", "[CreateGroup(x)", "square brackets"},
                      Refused{"noParentheses", "[CreateGroup x]", "parentheses"},
                      Refused{"unclosedParenthesis", "[CreateGroup(x]", "parentheses"},
                      Refused{"unknown", "[DeleteGroup(x)]", "Unknown command \"DeleteGroup\""},
                      Refused{"blankInTheName", "[Create Group(x)]", "Unknown command"},
                      Refused{"noGroupName", "[CreateGroup()]", "one group name"},
                      Refused{"emptyQuotedGroupName", "[CreateGroup(\"\")]", "one group name"},
                      Refused{"twoGroupNames", "[CreateGroup(a,b)]", "one group name"},
                      Refused{"threeItemArguments", "[AddItem(\"/x\",N,icon)]", "cannot be read"},
                      Refused{"emptyPath", "[AddItem(,N)]", "AddItem takes"},
                      Refused{"emptyItemName", "[AddItem(\"/x\",)]", "AddItem takes"},
                      Refused{"unterminatedQuote", "[AddItem(\"/x,N)]", "cannot be read"},
                      Refused{"quoteInABareName", "[CreateGroup(a\"b)]", "cannot be read"},
                      Refused{"textAfterTheQuote", "[AddItem(\"/x\"y,N)]", "cannot be read"},
                      Refused{"twoCommands", "[CreateGroup(a)][AddItem(\"/x\",a)]",
                              "cannot be read"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ProgramManagerCommandTest, aTextBeyondTheLimitIsRefusedWithoutBeingRead)
{
    QString error;
    // Well formed apart from its length, so nothing but the limit can refuse it. The command
    // around the name adds 15 characters to maxLength.
    const QString text = QStringLiteral("[CreateGroup(") +
                         QString(ProgramManagerCommand::maxLength, u'x') + QStringLiteral(")]");
    EXPECT_FALSE(ProgramManagerCommand::parse(text, &error));
    // The reason shows that the length was the cause, since a refusal alone could come from any
    // other check.
    EXPECT_TRUE(error.contains(QLatin1String("longer than"))) << qPrintable(error);
}

} // namespace
