#pragma once

#include "platform/services/program_manager.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

// Program groups and items as the person's own applications menu, by the freedesktop menu and
// desktop-entry rules: a group is a submenu (a merged menu file and a
// directory entry), an item a desktop entry in it. Everything goes under the person's data and
// configuration folders, never into the system's, whoever runs the program.
//   <data>/desktop-directories/<vendor>-<group>.directory
//   <data>/applications/<vendor>-<group>-<item>.desktop
//   <config>/menus/<prefix>applications-merged/<vendor>-<group>.menu, for every prefix of
//   menuPrefixes()
// An item of the same name that starts the same file from another folder (a second
// installation) gets entries of its own, named with its folder, and leaves the first one's alone.
class DesktopMenu : public ProgramManager
{
public:
    // A document added as an item opens in a program looked for in the document's own folder,
    // which is given these arguments and then the document's path.
    struct Viewer
    {
        QString suffix; // without the dot; case does not matter
        QString program;
        QStringList arguments;
        QStringList categories; // of the item's entry
    };

    // What the entries of programs carry besides their name and command: the categories by
    // which a menu without the submenu files them, the icon (a theme name or a full path; none
    // when empty) and the class of the programs' windows, by which a panel tells them the entry.
    struct Look
    {
        QStringList categories;
        QString icon;
        QMap<int, QByteArray> pictures; // the icon as PNG by size, put into the person's theme
        QString windowClass;
    };

    struct Folders
    {
        QString data;          // $XDG_DATA_HOME
        QString config;        // $XDG_CONFIG_HOME
        QStringList menuRoots; // $XDG_CONFIG_DIRS, where the desktops keep their menus
        QString menuPrefix;    // $XDG_MENU_PREFIX of this session
        // The folders of the person running the program, as the base-directory rules give them.
        static Folders ofThisUser();
    };

    DesktopMenu(QString vendor, Look look, QList<Viewer> viewers,
                Folders folders = Folders::ofThisUser());

    bool execute(const QString &command, QString *error = nullptr) override;

    // The file-name form of a group or item name: lower-case letters, digits and dashes.
    static QString idOf(const QString &name);

    // The applications menus the submenu is merged into, by the prefix of their file
    // ("<prefix>applications.menu"), each of which reads "<prefix>applications-merged": those
    // of the common desktops, this session's, and every one installed here.
    QStringList menuPrefixes() const;

private:
    bool createGroup(const QString &name, QString *error);
    bool addItem(const QString &commandLine, const QString &name, QString *error);
    // The arguments that open the item's file: the program itself, or its viewer.
    bool programFor(const QString &path, QStringList *arguments, QStringList *categories,
                    QString *error) const;
    // The entry's file name for the item at path, and the name it shows.
    QString entryFileFor(const QString &path, const QString &itemName, QString *shownName) const;
    bool writeMenu(const QStringList &entries, QString *error);
    bool writeIcon(QString *error) const;
    QStringList menuEntries() const;

    QString directoryFile() const;
    QStringList menuFiles() const;
    QString applicationsFolder() const;

    QString m_vendor;
    Look m_look;
    QList<Viewer> m_viewers;
    Folders m_folders;
    QString m_group; // id of the group that items go into; empty before the first group
};
