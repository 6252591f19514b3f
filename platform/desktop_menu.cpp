/*
 * Turns program-manager commands into freedesktop menu files. execute() parses a command and
 * either opens a group or adds an item to the open one; m_group carries that group from one
 * command to the next, so a group has to come before its items. An item's path is resolved to a
 * file, programFor() finds the arguments that open it, and the result becomes a desktop entry. The
 * group's menu file is its own record of its items: menuEntries() reads it back and writeMenu()
 * writes it anew with the addition.
 */
#include "platform/desktop_menu.h"

#include "platform/desktop_entry_exec.h"
#include "platform/folder_files.h"
#include "platform/program_manager_command.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString baseFolder(const char *variable, const char *fallback)
{
    // Unset, empty and relative values all lead to the fallback under the home folder. cleanPath()
    // drops a trailing slash, as the callers append paths that begin with one.
    const QString value = qEnvironmentVariable(variable);
    // The base-directory rules ignore a relative value.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

bool writeFile(const QString &path, const QByteArray &contents, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(error, QStringLiteral("Could not create the folder \"%1\".")
                               .arg(QFileInfo(path).absolutePath()));
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return fail(error,
                    QStringLiteral("Could not write \"%1\": %2").arg(path, file.errorString()));
    return true;
}

// Adds the value as it stands, so it has to be escaped already: a raw line break in it would start
// a new key.
QByteArray entryLine(const char *key, const QString &value)
{
    return QByteArray(key) + '=' + value.toUtf8() + '\n';
}

} // namespace

DesktopMenu::Folders DesktopMenu::Folders::ofThisUser()
{
    return {baseFolder("XDG_DATA_HOME", ".local/share"), baseFolder("XDG_CONFIG_HOME", ".config")};
}

// The vendor is put through idOf() once here, so the file names and the menu text can use m_vendor
// unchanged.
DesktopMenu::DesktopMenu(QString vendor, QList<Viewer> viewers, Folders folders, Look look)
    : m_vendor(idOf(vendor)), m_viewers(std::move(viewers)), m_folders(std::move(folders)),
      m_look(std::move(look))
{
}

QString DesktopMenu::idOf(const QString &name)
{
    // A run of other characters becomes one dash, and only between two kept ones: " My  Notes
    // (2)!" gives "my-notes-2". The gap before "My" is dropped because id is still empty, the one
    // after "2" because no kept character follows. Different names can share an id, as "Notes" and
    // "notes!" do.
    QString id;
    bool gap = false;
    for (QChar c : name) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
            if (gap && !id.isEmpty())
                id += u'-';
            id += c.toLower();
            gap = false;
        } else {
            gap = true;
        }
    }
    // The id is then "x" and the first 12 hex digits of the name's hash, so the same name finds
    // its files again and different names stay apart.
    if (id.isEmpty()) // a name without a single ASCII letter or digit
        id =
            QStringLiteral("x") +
            QString::fromLatin1(
                QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    return id;
}

bool DesktopMenu::execute(const QString &command, QString *error)
{
    const auto parsed = ProgramManagerCommand::parse(command, error);
    if (!parsed)
        return false;
    switch (parsed->kind) {
    case ProgramManagerCommand::Kind::CreateGroup:
        return createGroup(parsed->arguments.at(0), error);
    case ProgramManagerCommand::Kind::AddItem:
        // value(1) gives an empty string when the command has no item name; addItem() then takes
        // the name from the file.
        return addItem(parsed->arguments.at(0), parsed->arguments.value(1), error);
    }
    return fail(error, QStringLiteral("Unknown command"));
}

QString DesktopMenu::directoryFile() const
{
    return m_folders.data + QStringLiteral("/desktop-directories/") + m_vendor + u'-' + m_group +
           QStringLiteral(".directory");
}

QString DesktopMenu::menuFile() const
{
    return m_folders.config + QStringLiteral("/menus/applications-merged/") + m_vendor + u'-' +
           m_group + QStringLiteral(".menu");
}

bool DesktopMenu::createGroup(const QString &name, QString *error)
{
    const auto escapedName = DesktopEntryExec::escapeString(name);
    if (!escapedName)
        return fail(error, QStringLiteral("The group name holds a control character."));
    // A group that exists already is opened, as the classic program manager does.
    const QString previous = m_group;
    // Set before the writes because directoryFile(), menuFile() and menuEntries() build their
    // paths from it. If a write fails the previous group is open again, so later items do not land
    // in a half-made one.
    m_group = idOf(name);
    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Directory\n"
                       "Version=1.0\n";
    entry += entryLine("Name", *escapedName);
    // menuEntries() reads the items an existing group already has, so opening it again rewrites
    // its menu without losing them.
    if (!writeFile(directoryFile(), entry, error) || !writeMenu(menuEntries(), error)) {
        m_group = previous;
        return false;
    }
    return true;
}

bool DesktopMenu::addItem(const QString &commandLine, const QString &name, QString *error)
{
    if (m_group.isEmpty())
        return fail(error,
                    QStringLiteral("No group is open for the item \"%1\".").arg(commandLine));
    if (!QDir::isAbsolutePath(commandLine))
        return fail(error, QStringLiteral("\"%1\" is not a full path.").arg(commandLine));
    const QFileInfo given(commandLine);
    // A path that ends in a slash has an empty file name.
    if (given.fileName().isEmpty())
        return fail(error, QStringLiteral("\"%1\" names no file.").arg(commandLine));
    // Names match without regard to case, as where the command texts come from. The separator
    // is ours: a folder name may end in a backslash.
    const QString path = FolderFiles(given.absolutePath() + u'/').path(given.fileName());

    QStringList arguments;
    // On success the list starts with the program, so first() below has an element to look at.
    if (!programFor(path, &arguments, error))
        return false;
    // Menus built on GLib look for the program that Exec names first before they undo the %%
    // escape, so they miss a program whose path holds a percent sign; env, named first, finds it.
    if (arguments.first().contains(u'%')) {
        const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
        if (!env.isEmpty())
            arguments.prepend(env);
    }
    // Only the last suffix is cut: "notes.old.txt" is named "notes.old".
    const QString itemName = name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
    const auto exec = DesktopEntryExec::compose(arguments);
    const auto escapedName = DesktopEntryExec::escapeString(itemName);
    const auto folder = DesktopEntryExec::escapeString(QFileInfo(path).absolutePath());
    const auto icon = DesktopEntryExec::escapeString(m_look.icon);
    const auto windowClass = DesktopEntryExec::escapeString(m_look.windowClass);
    // The texts are all checked before the first file is written, so a refusal here leaves nothing
    // on disk.
    if (!exec || !escapedName || !folder || !icon || !windowClass)
        return fail(error,
                    QStringLiteral("The item \"%1\" holds a control character.").arg(itemName));

    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n";
    entry += entryLine("Name", *escapedName);
    entry += entryLine("Exec", *exec);
    entry += entryLine("Path", *folder);
    entry += "Terminal=false\n";
    if (!m_look.icon.isEmpty())
        entry += entryLine("Icon", *icon);
    if (!m_look.windowClass.isEmpty())
        entry += entryLine("StartupWMClass", *windowClass);
    // Icon, desktop entry and menu are written in this order, so the menu never gains an entry
    // whose file could not be written.
    if (!writeIcon(error))
        return false;

    // Vendor "acme", group "tools" and item "My Notes" give "acme-tools-my-notes.desktop". A
    // second item with the same id in the group replaces the first one's file, and the contains()
    // test below keeps the menu from listing it twice.
    const QString file =
        m_vendor + u'-' + m_group + u'-' + idOf(itemName) + QStringLiteral(".desktop");
    if (!writeFile(m_folders.data + QStringLiteral("/applications/") + file, entry, error))
        return false;
    QStringList entries = menuEntries();
    if (!entries.contains(file))
        entries << file;
    return writeMenu(entries, error);
}

bool DesktopMenu::programFor(const QString &path, QStringList *arguments, QString *error) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, QStringLiteral("Could not find \"%1\".").arg(path));
    if (!info.isFile())
        return fail(error, QStringLiteral("\"%1\" is not a file.").arg(path));
    // Viewers come before the test for an executable, so a document with its execute bit set still
    // opens in its viewer. The first viewer with a matching suffix decides: if its program is
    // missing the item fails, and no later viewer is tried.
    for (const Viewer &viewer : m_viewers) {
        if (info.suffix().compare(viewer.suffix, Qt::CaseInsensitive) != 0)
            continue;
        const QString program = FolderFiles(info.absolutePath() + u'/').path(viewer.program);
        const QFileInfo programInfo(program);
        if (!programInfo.isFile() || !programInfo.isExecutable())
            return fail(error,
                        QStringLiteral("Could not find the program \"%1\" that opens \"%2\".")
                            .arg(program, path));
        *arguments = QStringList{program} + viewer.arguments + QStringList{path};
        return true;
    }
    if (!info.isExecutable())
        return fail(
            error,
            QStringLiteral("\"%1\" is not a program, and no program here opens it.").arg(path));
    *arguments = QStringList{path};
    return true;
}

bool DesktopMenu::writeIcon(QString *error) const
{
    // The key is the edge length in pixels: 48 goes to icons/hicolor/48x48/apps. Without pictures
    // nothing is written and the call succeeds.
    for (auto picture = m_look.pictures.cbegin(); picture != m_look.pictures.cend(); ++picture) {
        const QString size = QString::number(picture.key());
        if (!writeFile(m_folders.data + QStringLiteral("/icons/hicolor/") + size + u'x' + size +
                           QStringLiteral("/apps/") + m_look.icon + QStringLiteral(".png"),
                       picture.value(), error))
            return false;
    }
    return true;
}

QStringList DesktopMenu::menuEntries() const
{
    // A group without a menu file yet has no entries, which is not an error.
    QFile file(menuFile());
    QStringList entries;
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // A syntax error also makes atEnd() true, so a malformed file ends the loop with the entries
    // read up to there.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("Filename"))
            continue;
        const QString entry = xml.readElementText().trimmed();
        if (!entry.isEmpty() && !entries.contains(entry))
            entries << entry;
    }
    return entries;
}

bool DesktopMenu::writeMenu(const QStringList &entries, QString *error)
{
    // Both parts come from idOf() and need no XML escaping, while the entries may have been read
    // from the file and are escaped below. The directory name written here has to match the file
    // name that directoryFile() builds.
    const QByteArray menu = (m_vendor + u'-' + m_group).toUtf8();
    // Menu readers go by the document type's name and public identifier; none fetches the DTD.
    QByteArray text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\" \"\">\n"
                      "<Menu>\n"
                      "  <Name>Applications</Name>\n"
                      "  <Menu>\n";
    text += "    <Name>" + menu + "</Name>\n";
    text += "    <Directory>" + menu + ".directory</Directory>\n";
    if (!entries.isEmpty()) {
        text += "    <Include>\n";
        for (const QString &entry : entries)
            text += "      <Filename>" + entry.toHtmlEscaped().toUtf8() + "</Filename>\n";
        text += "    </Include>\n";
    }
    text += "  </Menu>\n"
            "</Menu>\n";
    return writeFile(menuFile(), text, error);
}
