/*
 * Recognises the request to install, words the refusals and runs the installation inside its own
 * window. The window, the installer and the callbacks between them live on the stack of run, which
 * returns only when the window's exec does.
 */
#include "shell/startup/installer_mode.h"

#include "setup/distribution_files.h"
#include "setup/installer.h"
#include "setup/setup_window.h"
#include "shell/startup/app_context.h"

#include <QDir>

namespace InstallerMode {

bool requested(const QStringList &arguments)
{
    // The test for an empty list must come first, since first() needs an element. "setup" and
    // "Setup" match too.
    return !arguments.isEmpty() &&
           arguments.first().compare(QLatin1String("SETUP"), Qt::CaseInsensitive) == 0;
}

QString refusal(RunningProgram where)
{
    const QString title = AppContext::applicationTitle;
    if (where == RunningProgram::InAnotherSession)
        return QStringLiteral("%1 is running in another desktop session, so setup cannot install "
                              "or upgrade it now.\nClose it there, then start setup again.")
            .arg(title);
    // One arg call fills both places marked %1.
    return QStringLiteral("%1 is running, so setup cannot install or upgrade it now.\nClose %1, "
                          "then start setup again.")
        .arg(title);
}

void run(AppContext &context)
{
    context.services.cursor->hourglass();
    SetupWindow frmSetup(AppContext::applicationTitle, QStringLiteral("2.16"));
    QString source = context.programFolder;
    // Drops the closing separator, so "/opt/notes/" becomes "/opt/notes", while the root "/" stays
    // whole.
    if (source.size() > 1)
        source.chop(1);
    // The callbacks refer to frmSetup, so it must be declared before the installer and outlive it.
    Installer installer(context.services,
                        {AppContext::applicationTitle, source, QDir::homePath(),
                         context.settings.driveA, context.settings.driveB},
                        distributionFiles(),
                        {[&frmSetup](int seconds) { frmSetup.pauseFor(seconds); },
                         [&frmSetup] { frmSetup.bringToFront(); }});
    frmSetup.exec([&installer] { installer.run(); });
}

} // namespace InstallerMode
