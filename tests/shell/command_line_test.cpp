/*
 * Checks which argument lists CommandLine::answer turns into text and which give an empty
 * optional, the sign for a normal start.
 */
#include "shell/startup/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, helpAndVersionAreAnsweredAndEveryOtherStartIsLeftToTheProgram)
{
    const std::optional<QString> help = CommandLine::answer({QStringLiteral("--help")});
    ASSERT_TRUE(help);
    for (const char *part : {"Usage: hnotes95", "SETUP", "--help-file FILE", "--version",
                             "$XDG_DATA_HOME/Harlix/Notes"})
        EXPECT_TRUE(help->contains(QLatin1String(part))) << part;
    EXPECT_TRUE(help->endsWith(QLatin1Char('\n')));

    EXPECT_EQ(CommandLine::answer({QStringLiteral("--version")}),
              QStringLiteral("Harlix Notes 95 2.16\n"));

    // A request counts only as the sole argument and in lower case, so --help behind --help-file,
    // --version with x after it and --HELP all give nothing, just like an empty list.
    const QStringList starts[] = {
        {},
        {QStringLiteral("SETUP")},
        {QStringLiteral("--help-file"), QStringLiteral("--help")},
        {QStringLiteral("--version"), QStringLiteral("x")},
        {QStringLiteral("--HELP")},
        {QStringLiteral("anything")},
    };
    for (const QStringList &arguments : starts)
        EXPECT_FALSE(CommandLine::answer(arguments))
            << arguments.join(QLatin1Char(' ')).toStdString();
}

} // namespace
