#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct Services;

// The installation dialogue: asks for a destination until one passes the rules, copies the
// distribution and the sample notes there, and adds the program and its help to the person's
// menu. A folder that already holds the program is upgraded: its notes stay as they are.
class Installer
{
public:
    struct Places
    {
        QString title;  // the application title, in the texts and as the menu's group
        QString source; // the folder the installer runs from, without a trailing separator
        QString home;   // stands for the system drive
        QString driveA; // mount points of the floppy drives
        QString driveB;
    };

    // The window the dialogue runs on, which must stay painted while the menu settles.
    struct Window
    {
        std::function<void(int seconds)> pauseFor;
        std::function<void()> bringToFront;
    };

    enum class Outcome
    {
        Cancelled,
        Upgraded,
        Installed,
        MenuItemsFailed,
        CopyFailed,
    };

    Installer(Services &services, Places places, QStringList distributionFiles, Window window);

    Outcome run();

    // The program as the menu item starts it and as an installation is recognised by.
    static const QString programFile;

private:
    enum class Attempt
    {
        Again,
        Cancel,
        Copy,
        MenuItemsOnly,
    };
    Attempt askDestination();
    bool copyDistribution();
    bool copySampleNotes();
    bool copyInto(const QString &sourcePath, const QString &name);
    // Takes away what a failed attempt made, so that the same folder can be tried again.
    void undoCopies();
    bool addMenuItems();

    Services &m_services;
    Places m_places;
    QStringList m_files;
    Window m_window;
    QString m_destination;
    bool m_upgrade = false;
    bool m_madeDestination = false; // this attempt created the folder
    QStringList m_made;             // the files this attempt created, none there before
};
