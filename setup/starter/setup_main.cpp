// The installer that a person starts from the distribution's folder: the program itself installs,
// in installer mode, from the folder it was started in. This starter only runs it from its own
// folder, so that it works from a file manager or a terminal opened anywhere.

#include "platform/files/folder_files.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>

int main(int argc, char **argv)
{
    const QString folder = [&] {
        // The folder comes from the executable, known before any window system is asked.
        QCoreApplication core(argc, argv);
        return QCoreApplication::applicationDirPath();
    }();

    QProcess program;
    program.setProgram(FolderFiles(folder).path(QStringLiteral("hnotes95")));
    program.setArguments({QStringLiteral("SETUP")});
    program.setWorkingDirectory(folder);
    if (program.startDetached())
        return 0;

    const QString text = QStringLiteral("Could not start the installer \"%1\".\n%2")
                             .arg(program.program(), program.errorString());
    fprintf(stderr, "%s\n", qPrintable(text));
    QApplication app(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("Harlix Notes 95 Setup"), text);
    return 1;
}
