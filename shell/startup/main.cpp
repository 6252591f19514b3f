#include "platform/desktop/session_platform.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/termination_signals.h"
#include "platform/dialogs/message_boxes.h"
#include "setup/qt_help_viewer.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/command_line.h"
#include "shell/startup/desktop_identity.h"
#include "shell/startup/installer_mode.h"
#include "shell/startup/real_services.h"
#include "shell/startup/recovery_keeper.h"
#include "store/notes_location.h"
#include "store/recovery_journal.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace {

void choosePlatform()
{
    const SessionPlatform::Choice choice = SessionPlatform::choose(SessionPlatform::current());
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform);
    if (!choice.why.isEmpty())
        std::fprintf(stderr, "%s\n", choice.why.toLocal8Bit().constData());
}

int showHelpOnly(const QString &helpFile)
{
    QtHelpViewer viewer;
    // Context 10 is the contents page, where Help Contents opens too.
    const QString error = viewer.showContents(helpFile, 10);
    if (!error.isEmpty()) {
        QtMessageBoxes(AppContext::applicationTitle).error(error);
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before the application exists, so a terminal without a display gets them too.
    QStringList early;
    for (int i = 1; i < argc; ++i)
        early.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<QString> text = CommandLine::answer(early)) {
        std::fputs(text->toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    choosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppContext::applicationTitle);
    DesktopIdentity::apply();
    QApplication::setQuitOnLastWindowClosed(false);

    QString programFolder = QCoreApplication::applicationDirPath() + QDir::separator();
    const NotesLocation notes =
        NotesLocation::choose(QCoreApplication::applicationFilePath(), NotesLocation::dataHome());
    QStringList arguments = QCoreApplication::arguments().mid(1);

    // The menu's help entry: the help window alone, beside whatever copy may be running.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--help-file"))
        return showHelpOnly(arguments.at(1));

    // From the start, so that a request to end never kills the program without its close.
    TerminationSignals termination;
    SingleInstance instance(
        QStringLiteral("SingleInstanceProgramHMutex"),
        SingleInstance::sessionServerName(QStringLiteral("MainWindow-HarlixNotes95")));
    if (!instance.acquireStartupLock(10000))
        return 0;
    const bool installing = InstallerMode::requested(arguments);
    bool answered = instance.activateRunningInstance();
    // A copy of this session listens beside the running lock it holds; one whose start is still
    // busy on a loaded machine answers late, so it is asked again before it is taken for a copy
    // in another desktop session.
    bool runningElsewhere = !answered && !instance.holdRunningLock();
    for (int retry = 0; runningElsewhere && retry < 3 && QFileInfo::exists(instance.serverPath());
         ++retry) {
        answered = instance.activateRunningInstance();
        runningElsewhere = !answered && !instance.holdRunningLock();
    }
    if (answered) {
        if (!installing)
            return 0;
        // The running program came forward; the installer says why it went no further, so an
        // upgrade is not skipped unseen.
        instance.releaseStartupLock();
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                         [](int) { QCoreApplication::exit(0); });
        QtMessageBoxes(AppContext::applicationTitle)
            .information(InstallerMode::refusal(InstallerMode::RunningProgram::InThisSession));
        return 0;
    }
    // Asked to end while waiting for the lock: nothing has been loaded, so nothing is lost.
    if (termination.requested())
        return 0;

    Services services = realServices();
    // A copy running in another desktop session of this person cannot be brought forward here,
    // and a second program on the same notes would overwrite what the first one saves.
    if (runningElsewhere) {
        instance.releaseStartupLock();
        // Nothing is loaded: a request to end takes the message away and ends the program.
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                         [](int) { QCoreApplication::exit(0); });
        services.messages->error(
            installing ? InstallerMode::refusal(InstallerMode::RunningProgram::InAnotherSession)
                       : AppContext::applicationTitle +
                             QStringLiteral(" is already running in another desktop "
                                            "session.\nClose it there first."));
        return 0;
    }
    // A folder that cannot be made is found unwritable by the start-up's probe, which says so.
    notes.prepare();
    AppContext context(notes.folder, std::move(services), std::make_unique<SettingsStore>(),
                       arguments, programFolder);
    context.wordProcessor = WordProcessor::find();
    MainWindow frmMain(context);
    RecoveryKeeper recovery(frmMain, context, RecoveryJournal::folderFor(notes.folder));
    // The lock is held while this instance starts, so a second start waits for the main window
    // and then finds it instead of starting a second program on the same notes.
    if (frmMain.start() == MainWindow::StartResult::Quit)
        return 0;
    if (!instance.listen()) {
        // Later starts could not find this one; it ends the normal way rather than run unseen.
        instance.releaseStartupLock();
        context.services.messages->error(
            AppContext::applicationTitle +
            QStringLiteral(" cannot make sure that it runs only once:\n") + instance.errorString());
        QTimer::singleShot(0, &frmMain, [&frmMain] { frmMain.close(); });
        return app.exec();
    }
    instance.releaseStartupLock();
    // Not before: a question here must not keep a later start waiting for the lock.
    recovery.start();
    QObject::connect(&instance, &SingleInstance::activationRequested, &frmMain, [&frmMain] {
        if (frmMain.isMinimized())
            frmMain.showNormal();
        frmMain.show();
        frmMain.raise();
        frmMain.activateWindow();
    });

    // A request that came while start-up asked the person something is carried out now, from
    // the event loop.
    if (termination.requested())
        QTimer::singleShot(0, &frmMain, [&frmMain] { frmMain.close(); });
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &frmMain,
                     [&frmMain](int) { frmMain.close(); });
    // The end of the desktop session closes the program as the person would.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmMain,
                     [&frmMain](QSessionManager &) { frmMain.close(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &frmMain, [&frmMain] {
        if (!frmMain.context().state.closingDown)
            frmMain.close();
    });
    return app.exec();
}
