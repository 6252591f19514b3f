#pragma once

#include "platform/program_manager.h"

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
//   <config>/menus/applications-merged/<vendor>-<group>.menu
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
    };

    struct Folders
    {
        QString data;   // $XDG_DATA_HOME
        QString config; // $XDG_CONFIG_HOME
        // The folders of the person running the program, as the base-directory rules give them.
        static Folders ofThisUser();
    };

    // How the items look in the menu and on the desktop's panels.
    struct Look
    {
        QString icon;                   // the items' icon by its name in the icon theme
        QMap<int, QByteArray> pictures; // that icon as PNG by size, put into the person's theme
        QString windowClass;            // the programs' window class, StartupWMClass
    };

    DesktopMenu(QString vendor, QList<Viewer> viewers, Folders folders = Folders::ofThisUser(),
                Look look = {});

    bool execute(const QString &command, QString *error = nullptr) override;

    // The file-name form of a group or item name: lower-case letters, digits and dashes.
    static QString idOf(const QString &name);

private:
    bool createGroup(const QString &name, QString *error);
    bool addItem(const QString &commandLine, const QString &name, QString *error);
    // The arguments that open the item's file: the program itself, or its viewer.
    bool programFor(const QString &path, QStringList *arguments, QString *error) const;
    bool writeMenu(const QStringList &entries, QString *error);
    bool writeIcon(QString *error) const;
    QStringList menuEntries() const;

    QString directoryFile() const;
    QString menuFile() const;

    QString m_vendor;
    QList<Viewer> m_viewers;
    Folders m_folders;
    Look m_look;
    QString m_group; // id of the group that items go into; empty before the first group
};
