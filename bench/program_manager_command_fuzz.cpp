// libFuzzer target for the program-group command texts and the desktop entries: any text is read
// without a crash in time proportional to its length, as a command, an Exec value and an entry;
// every argument read from a command is non-empty, an Exec value composed from the arguments
// reads back as them, and so does every argument as the string value of an entry's key.
//   program_manager_command_fuzz -max_total_time=180
#include "platform/desktop/desktop_entry_exec.h"
#include "platform/desktop/program_manager_command.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)DesktopEntryExec::split(text);
    (void)DesktopEntryExec::mainGroupValue(text, QLatin1String("Path"));

    const auto command = ProgramManagerCommand::parse(text);
    if (!command)
        return 0;
    const qsizetype most = command->kind == ProgramManagerCommand::Kind::CreateGroup ? 1 : 2;
    if (command->arguments.isEmpty() || command->arguments.size() > most)
        fault("wrong number of arguments");
    for (const QString &argument : command->arguments) {
        if (argument.isEmpty())
            fault("an empty argument");
        const auto value = DesktopEntryExec::escapeString(argument);
        if (!value || argument.front() == u' ' || argument.front() == u'\t')
            continue;
        const QString entry = QStringLiteral("[Desktop Entry]\nName=x\nPath=") + *value +
                              QStringLiteral("\n[Other]\nPath=y\n");
        if (DesktopEntryExec::mainGroupValue(entry, QLatin1String("Path")) != argument)
            fault("a string value that does not read back");
    }

    if (const auto exec = DesktopEntryExec::compose(command->arguments)) {
        if (exec->contains(u'\n') || exec->contains(u'\r'))
            fault("an Exec value that breaks its line");
        if (DesktopEntryExec::split(*exec) != command->arguments)
            fault("an Exec value that does not read back");
    }
    return 0;
}
