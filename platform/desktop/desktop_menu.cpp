/*
 * Carries out program manager commands by writing freedesktop files: a directory entry for a
 * group, a desktop entry and icons for an item, and menu files that tie them together. A command
 * text is parsed and then either opens a group or adds an item to the group opened last, which
 * m_group remembers, so a group must be created before its first item. The items of a group are
 * not held in memory but read back from its menu files and written out again. A step that fails
 * returns false and leaves the reason in the error text, if the caller gave one.
 */
#include "platform/desktop/desktop_menu.h"

#include "platform/desktop/desktop_entry_exec.h"
#include "platform/desktop/program_manager_command.h"
#include "platform/files/folder_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Lets a failing step set its message and return in one statement; with a null pointer the message
// is dropped.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString baseFolder(const char *variable, const char *fallback)
{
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
    // The contents go to a temporary file that takes the place of the old one only on commit, so a
    // failed write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return fail(error,
                    QStringLiteral("Could not write \"%1\": %2").arg(path, file.errorString()));
    return true;
}

QByteArray entryLine(const char *key, const QString &value)
{
    // The value is written as given. Text from outside has to pass through escapeString or compose
    // first, because a line feed in it would begin a new key.
    return QByteArray(key) + '=' + value.toUtf8() + '\n';
}

QByteArray listLine(const char *key, const QStringList &values)
{
    QByteArray line = QByteArray(key) + '=';
    // The last value gets its semicolon too, as in "Office;Utility;", so a value must not hold a
    // semicolon itself.
    for (const QString &value : values)
        line += value.toUtf8() + ';';
    return line + '\n';
}

// The value of a key in a desktop entry's main group; empty when missing.
QString entryValue(const QString &path, QLatin1String key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Our entries are a few hundred bytes; a file much larger is not one of them.
    return DesktopEntryExec::mainGroupValue(QString::fromUtf8(file.read(64 * 1024)), key)
        .value_or(QString());
}

// A path as the person knows it: their home folder as "~".
QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    // The added slash keeps /home/me2 from counting as inside /home/me, while /home/me/notes is
    // shown as ~/notes. A home folder of "/" is not shortened.
    if (home.size() > 1 && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

// The prefixes of the applications menus of the common desktops: without one (plain window
// managers), GNOME, KDE Plasma (old and new), Xfce, LXDE, LXQt, MATE and Cinnamon.
const char *const commonMenuPrefixes[] = {"",      "gnome-", "kf5-",  "plasma-",  "xfce-",
                                          "lxde-", "lxqt-",  "mate-", "cinnamon-"};

bool isMenuPrefix(const QString &prefix)
{
    // The prefix becomes part of a folder name, so a slash, a blank or other special character
    // rules it out. The empty prefix passes, as desktops without one need it to.
    for (QChar c : prefix)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            return false;
    return true;
}

} // namespace

DesktopMenu::Folders DesktopMenu::Folders::ofThisUser()
{
    QStringList roots;
    for (const QString &root :
         qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(root))
            roots << QDir::cleanPath(root);
    // Applies when the variable is unset and also when it holds nothing but relative paths.
    if (roots.isEmpty())
        roots << QStringLiteral("/etc/xdg");
    return {baseFolder("XDG_DATA_HOME", ".local/share"), baseFolder("XDG_CONFIG_HOME", ".config"),
            roots, qEnvironmentVariable("XDG_MENU_PREFIX")};
}

DesktopMenu::DesktopMenu(QString vendor, Look look, QList<Viewer> viewers, Folders folders)
    : m_vendor(idOf(vendor)), m_look(std::move(look)), m_viewers(std::move(viewers)),
      m_folders(std::move(folders))
{
}

QString DesktopMenu::idOf(const QString &name)
{
    QString id;
    // A run of other characters is only remembered and becomes one hyphen once another letter or
    // digit follows, so none stands at either end: " My Notes! " gives my-notes. Names that differ
    // only in case or punctuation share an id.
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
    // The hash keeps such names apart and gives the same name the same id each time, so its files
    // are found again.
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
        // value(1) is an empty string when the command gave no name, and addItem then names the
        // item after its file.
        return addItem(parsed->arguments.at(0), parsed->arguments.value(1), error);
    }
    return fail(error, QStringLiteral("Unknown command"));
}

QString DesktopMenu::directoryFile() const
{
    // writeMenu puts this same file name into its Directory element, so the two have to change
    // together.
    return m_folders.data + QStringLiteral("/desktop-directories/") + m_vendor + u'-' + m_group +
           QStringLiteral(".directory");
}

QStringList DesktopMenu::menuPrefixes() const
{
    QStringList prefixes;
    for (const char *prefix : commonMenuPrefixes)
        prefixes << QLatin1String(prefix);
    prefixes << m_folders.menuPrefix;
    // Each menu reads the merged folder named after its own file, so a desktop that is not one
    // of the common ones is found by the menu it installed.
    for (const QString &root : m_folders.menuRoots + QStringList{m_folders.config}) {
        const QStringList menus =
            QDir(root + QStringLiteral("/menus"))
                .entryList({QStringLiteral("*applications.menu")}, QDir::Files | QDir::Readable);
        // What stands before the fixed ending is the prefix: gnome-applications.menu gives
        // "gnome-", and plain applications.menu gives the empty one.
        for (const QString &menu : menus)
            prefixes << menu.chopped(int(qstrlen("applications.menu")));
    }
    // Environment and file names can hold anything, so the check comes after all prefixes are
    // gathered. A prefix is often found in several ways, and without removing duplicates the same
    // menu file would be written more than once.
    prefixes.removeIf([](const QString &prefix) { return !isMenuPrefix(prefix); });
    prefixes.removeDuplicates();
    return prefixes;
}

// One path for each known prefix, all for the group in m_group. The list is built anew on each
// call, so a menu installed in the meantime is included.
QStringList DesktopMenu::menuFiles() const
{
    QStringList files;
    for (const QString &prefix : menuPrefixes())
        files << m_folders.config + QStringLiteral("/menus/") + prefix +
                     QStringLiteral("applications-merged/") + m_vendor + u'-' + m_group +
                     QStringLiteral(".menu");
    return files;
}

QString DesktopMenu::applicationsFolder() const
{
    return m_folders.data + QStringLiteral("/applications/");
}

bool DesktopMenu::createGroup(const QString &name, QString *error)
{
    // Both texts are checked before m_group changes or a file is written, so a refused name leaves
    // the open group as it was.
    const auto escapedName = DesktopEntryExec::escapeString(name);
    const auto escapedIcon = DesktopEntryExec::escapeString(m_look.icon);
    if (!escapedName || !escapedIcon)
        return fail(error, QStringLiteral("The group name holds a control character."));
    // A group that exists already is opened, as the classic program manager does.
    const QString previous = m_group;
    // Must come before the calls below: directoryFile, menuFiles and menuEntries all build their
    // paths from m_group.
    m_group = idOf(name);
    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Directory\n"
                       "Version=1.0\n";
    entry += entryLine("Name", *escapedName);
    if (!m_look.icon.isEmpty())
        entry += entryLine("Icon", *escapedIcon);
    // Writing the group's own entries back keeps the items of a group that already exists; a new
    // group starts with an empty list. After a failure the earlier group is open again, though
    // files already written stay.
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
    // The whole command line is taken as one path, so anything behind the program's name would
    // count as part of the file name.
    if (!QDir::isAbsolutePath(commandLine))
        return fail(error, QStringLiteral("\"%1\" is not a full path.").arg(commandLine));
    const QFileInfo given(commandLine);
    if (given.fileName().isEmpty())
        return fail(error, QStringLiteral("\"%1\" names no file.").arg(commandLine));
    // Names match without regard to case, as where the command texts come from. The separator
    // is ours: a folder name may end in a backslash.
    const QString path = FolderFiles(given.absolutePath() + u'/').path(given.fileName());
    // Written as the entry's Path, this is the folder the program starts in, and entryFileFor
    // later reads it back to tell whose entry it is.
    const QString folder = QFileInfo(path).absolutePath();

    QStringList arguments, categories;
    if (!programFor(path, &arguments, &categories, error))
        return false;
    // programFor puts the path itself first for a program and the viewer first for a document.
    // This has to be settled before the env form below replaces the first argument.
    const bool opensDocument = arguments.first() != path;
    // Menus built on GLib look for the program that Exec names first before they undo the %%
    // escape, so they miss a program whose path holds a percent sign. env, named first, finds
    // it, but takes an argument with "=" for a variable to set: it is given the program's folder
    // to change to and the program by its bare name.
    if (arguments.first().contains(u'%')) {
        const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
        const QFileInfo program(arguments.first());
        if (program.fileName().contains(u'='))
            return fail(error, QStringLiteral("A menu cannot start \"%1\": its folder holds a "
                                              "percent sign and its name an equals sign.")
                                   .arg(arguments.first()));
        // With /opt/50%/notes and one argument a, the line becomes env --chdir=/opt/50% ./notes a,
        // so the first word holds no percent sign from the program's folder. If env is not found,
        // the arguments stay as they are.
        if (!env.isEmpty())
            arguments = QStringList{env, QStringLiteral("--chdir=") + program.absolutePath(),
                                    QStringLiteral("./") + program.fileName()} +
                        arguments.mid(1);
    }
    // Only the last suffix is cut off: read.me.txt is named "read.me".
    const QString itemName = name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
    QString shownName;
    // The shown name can have the folder added to it, so the Name key below has to use it and not
    // itemName.
    const QString file = entryFileFor(path, itemName, &shownName);
    const QString comment =
        (opensDocument ? QStringLiteral("Opens %1") : QStringLiteral("Starts %1"))
            .arg(shownPath(path));
    // All texts are converted before the first file is written, so one that cannot be represented
    // leaves the disk unchanged.
    const auto exec = DesktopEntryExec::compose(arguments);
    const auto escapedName = DesktopEntryExec::escapeString(shownName);
    const auto escapedComment = DesktopEntryExec::escapeString(comment);
    const auto escapedFolder = DesktopEntryExec::escapeString(folder);
    const auto escapedIcon = DesktopEntryExec::escapeString(m_look.icon);
    const auto windowClass = DesktopEntryExec::escapeString(m_look.windowClass);
    if (!exec || !escapedName || !escapedComment || !escapedFolder || !escapedIcon || !windowClass)
        return fail(error,
                    QStringLiteral("The item \"%1\" holds a control character.").arg(itemName));

    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n";
    entry += entryLine("Name", *escapedName);
    entry += entryLine("Comment", *escapedComment);
    entry += entryLine("Exec", *exec);
    entry += entryLine("Path", *escapedFolder);
    if (!m_look.icon.isEmpty())
        entry += entryLine("Icon", *escapedIcon);
    if (!categories.isEmpty())
        entry += listLine("Categories", categories);
    if (!m_look.windowClass.isEmpty())
        entry += entryLine("StartupWMClass", *windowClass);
    entry += "Terminal=false\n";

    // The icons and the entry are in place before the menu names them, so a failure here does not
    // leave a new menu line pointing to an entry that was not written.
    if (!writeIcon(error) || !writeFile(applicationsFolder() + file, entry, error))
        return false;
    // Starting from the entries on disk keeps the items added earlier. An item added again
    // overwrites its entry file and keeps its place in the list.
    QStringList entries = menuEntries();
    if (!entries.contains(file))
        entries << file;
    return writeMenu(entries, error);
}

bool DesktopMenu::writeIcon(QString *error) const
{
    // The key is the edge length and the value the file's bytes: key 48 goes to
    // icons/hicolor/48x48/apps. Without pictures nothing is written and the call succeeds.
    for (auto picture = m_look.pictures.cbegin(); picture != m_look.pictures.cend(); ++picture) {
        const QString size = QString::number(picture.key());
        if (!writeFile(m_folders.data + QStringLiteral("/icons/hicolor/") + size + u'x' + size +
                           QStringLiteral("/apps/") + m_look.icon + QStringLiteral(".png"),
                       picture.value(), error))
            return false;
    }
    return true;
}

QString DesktopMenu::entryFileFor(const QString &path, const QString &itemName,
                                  QString *shownName) const
{
    // Vendor, group and item ids joined by hyphens, so the same item name in two groups gets two
    // entry files.
    const QString stem = m_vendor + u'-' + m_group + u'-' + idOf(itemName);
    const QString first = stem + QStringLiteral(".desktop");
    *shownName = itemName;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    // An entry that is missing, or has no Path, gives an empty owner and counts as free to use.
    const QString owner = entryValue(applicationsFolder() + first, QLatin1String("Path"));
    // The entry is this folder's, or left by a folder that no longer holds the item's file.
    if (owner.isEmpty() || QDir::cleanPath(owner) == folder ||
        !FolderFiles(owner + u'/').exists(QFileInfo(path).fileName()))
        return first;
    *shownName = QStringLiteral("%1 (%2)").arg(itemName, shownPath(folder));
    // Only the folder goes into the hash, so adding the item from there again finds the same file
    // name, while the same item from yet another folder gets a different one.
    const QByteArray folderId =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return stem + u'-' + QString::fromLatin1(folderId) + QStringLiteral(".desktop");
}

bool DesktopMenu::programFor(const QString &path, QStringList *arguments, QStringList *categories,
                             QString *error) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, QStringLiteral("Could not find \"%1\".").arg(path));
    if (!info.isFile())
        return fail(error, QStringLiteral("\"%1\" is not a file.").arg(path));
    // Viewers come before the test for an executable file, so a file with a viewer's suffix is
    // opened by that viewer even if it could be run. The first viewer with the suffix decides: if
    // its program is missing, the call fails without trying a later one.
    for (const Viewer &viewer : m_viewers) {
        if (info.suffix().compare(viewer.suffix, Qt::CaseInsensitive) != 0)
            continue;
        // The viewer's program is looked for in the folder of the document, not along the search
        // path.
        const QString program = FolderFiles(info.absolutePath() + u'/').path(viewer.program);
        const QFileInfo programInfo(program);
        if (!programInfo.isFile() || !programInfo.isExecutable())
            return fail(error,
                        QStringLiteral("Could not find the program \"%1\" that opens \"%2\".")
                            .arg(program, path));
        *arguments = QStringList{program} + viewer.arguments + QStringList{path};
        *categories = viewer.categories;
        return true;
    }
    if (!info.isExecutable())
        return fail(
            error,
            QStringLiteral("\"%1\" is not a program, and no program here opens it.").arg(path));
    *arguments = QStringList{path};
    *categories = m_look.categories;
    return true;
}

QStringList DesktopMenu::menuEntries() const
{
    // Collects the names from all copies of the group's menu file, each name once and in the order
    // it first appears.
    QStringList entries;
    // One copy may be missing or older, written before that menu was known.
    for (const QString &path : menuFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // A syntax error also ends this loop, so a damaged copy still contributes the names read
        // before the damage.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement ||
                xml.name() != QLatin1String("Filename"))
                continue;
            // Reading the element's text undoes the escaping that writeMenu applied, so a name
            // survives being read and written repeatedly.
            const QString entry = xml.readElementText().trimmed();
            if (!entry.isEmpty() && !entries.contains(entry))
                entries << entry;
        }
    }
    return entries;
}

bool DesktopMenu::writeMenu(const QStringList &entries, QString *error)
{
    // Both parts come from idOf and hold only lower-case ASCII letters, digits and hyphens, so
    // they need no XML escaping. The entry names below can come from a file on disk and are
    // escaped.
    const QByteArray menu = (m_vendor + u'-' + m_group).toUtf8();
    // Menu readers go by the document type's name and public identifier; none fetches the DTD.
    QByteArray text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\" \"\">\n"
                      "<Menu>\n"
                      "  <Name>Applications</Name>\n"
                      "  <Menu>\n";
    text += "    <Name>" + menu + "</Name>\n";
    text += "    <Directory>" + menu + ".directory</Directory>\n";
    // A group without items yet gets no Include element at all.
    if (!entries.isEmpty()) {
        text += "    <Include>\n";
        for (const QString &entry : entries)
            text += "      <Filename>" + entry.toHtmlEscaped().toUtf8() + "</Filename>\n";
        text += "    </Include>\n";
    }
    text += "  </Menu>\n"
            "</Menu>\n";
    // The copies are written one by one, and the first failure leaves the later ones as they were.
    // Because menuEntries joins all copies, the next successful write brings them level again.
    for (const QString &path : menuFiles())
        if (!writeFile(path, text, error))
            return false;
    return true;
}
