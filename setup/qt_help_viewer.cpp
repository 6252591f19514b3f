/*
 * Shows a help file in a window and keeps that window for later calls with the same path.
 * showContents() drives the work: for a new path it drops the old window through quit(), lets
 * open() check, copy and load the files, then turns the window to the asked context. Errors come
 * back as text, and an empty string means success.
 */
#include "setup/qt_help_viewer.h"

#include "platform/files/copy_file.h"
#include "platform/files/folder_files.h"
#include "setup/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString notFound(const QString &path)
{
    return QStringLiteral("The help file\n%1\ncould not be found.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QtHelpViewer::QtHelpViewer() = default;

QtHelpViewer::~QtHelpViewer()
{
    quit();
}

QString QtHelpViewer::showContents(const QString &helpFile, int context)
{
    // Paths are compared as they were asked for, so another spelling of the same file opens it
    // afresh.
    if (!m_window || helpFile != m_helpFile) {
        quit();
        QString error = open(helpFile);
        if (!error.isEmpty()) {
            // A failed open() can leave the temporary folder or an unopened window behind; both
            // are dropped here.
            quit();
            return error;
        }
    }
    m_window->showContext(context);
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
    return {};
}

QString QtHelpViewer::open(const QString &helpFile)
{
    QFileInfo asked(helpFile);
    if (!asked.dir().exists())
        return notFound(helpFile);
    FolderFiles folder(asked.absolutePath());
    // Only the last suffix is replaced: "a.b.hlp" looks for "a.b.cnt".
    const QString collectionName = asked.completeBaseName() + QStringLiteral(".cnt");
    for (const QString &name : {asked.fileName(), collectionName})
        if (!folder.exists(name))
            return notFound(folder.path(name));

    m_copies = std::make_unique<QTemporaryDir>();
    if (!m_copies->isValid())
        return m_copies->errorString();
    const QString documentation = m_copies->filePath(QStringLiteral("help.qch"));
    const QString collection = m_copies->filePath(QStringLiteral("help.qhc"));
    for (const auto &[from, to] :
         {std::pair{asked.fileName(), documentation}, std::pair{collectionName, collection}}) {
        CopyFileResult copied = copyFileKeepingDate(folder.path(from), to);
        if (!copied)
            return copied.error;
    }

    m_window = std::make_unique<HelpWindow>(collection, documentation);
    QString error;
    if (!m_window->open(&error))
        return QStringLiteral("The help file\n%1\ncould not be opened. %2")
            .arg(QDir::toNativeSeparators(folder.path(asked.fileName())), error);
    m_helpFile = helpFile;
    return {};
}

void QtHelpViewer::quit()
{
    // The window goes before the folder holding the copies it works on.
    m_window.reset();
    m_copies.reset();
    m_helpFile.clear();
}
