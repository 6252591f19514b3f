/*
 * Decides from the arguments alone whether the program has just a text to print, and composes that
 * text. It needs no application object, so it can run before one exists.
 */
#include "shell/startup/command_line.h"

#include "setup/about_box.h"
#include "shell/startup/app_context.h"

namespace CommandLine {

std::optional<QString> answer(const QStringList &arguments)
{
    // Either option counts only when it stands alone: "--help SETUP" gives nothing here and the
    // program starts. The comparisons below are case-sensitive, so "--HELP" gives nothing either.
    if (arguments.size() != 1)
        return std::nullopt;
    // The line break is part of the answer, because the caller prints the text as it is.
    if (arguments.first() == QLatin1String("--version"))
        return AppContext::applicationTitle + QLatin1Char(' ') + AboutBox::version +
               QLatin1Char('\n');
    if (arguments.first() != QLatin1String("--help"))
        return std::nullopt;
    // The title replaces %1 after the lines are joined, so its length can upset the line breaks
    // set by hand here.
    return QStringLiteral(
               "Usage: hnotes95\n"
               "       hnotes95 SETUP\n"
               "       hnotes95 --help-file FILE\n"
               "       hnotes95 --help | --version\n"
               "\n"
               "%1 keeps short rich-text notes on the desktop, each in a window of\n"
               "its own, with alarms, find and replace, and printing.\n"
               "\n"
               "  SETUP             install the program: copy it into a folder of your\n"
               "                    choice and add it to your applications menu\n"
               "  --help-file FILE  show the help file FILE in a window of its own\n"
               "  --help            show this text\n"
               "  --version         show the program's version\n"
               "\n"
               "The notes are the files 1.HQN, 2.HQN, ... beside the program when it runs\n"
               "from a folder of its own that you can write. An installed copy, or one\n"
               "in a folder you cannot write, keeps them in $XDG_DATA_HOME/Harlix/Notes\n"
               "(~/.local/share/Harlix/Notes). The options are in\n"
               "~/.config/Harlix/Notes.conf.\n")
        .arg(AppContext::applicationTitle);
}

} // namespace CommandLine
