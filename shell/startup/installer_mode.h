#pragma once

#include <QString>
#include <QStringList>

struct AppContext;

// Started with "SETUP" as its first argument, in any case, the program installs itself from its
// own folder instead of running.
namespace InstallerMode {

bool requested(const QStringList &arguments);

enum class RunningProgram
{
    InThisSession,
    InAnotherSession,
};
// Why the installer does not start while the program runs for the same person: an upgrade would
// replace the files of a program that goes on running as it was, and the person would not know.
QString refusal(RunningProgram where);
// Shows the installer's window and runs the installation dialogue to its end.
void run(AppContext &context);

} // namespace InstallerMode
