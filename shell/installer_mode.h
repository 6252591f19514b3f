#pragma once

#include <QStringList>

struct AppContext;

// Started with "SETUP" as its first argument, in any case, the program installs itself from its
// own folder instead of running.
namespace InstallerMode {

bool requested(const QStringList &arguments);
// Shows the installer's window and runs the installation dialogue to its end.
void run(AppContext &context);

} // namespace InstallerMode
