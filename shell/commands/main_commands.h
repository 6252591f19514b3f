#pragma once

#include <QObject>

class AlarmScheduler;
class CommandHost;
class MenuTree;
class NoteListBox;
struct AppContext;

// The main window's commands that need no class of their own: Save All, Set Alarm, the default
// colour and font, Print Using Wordpad, Help, About and Copy Program for a Friend.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    enum class Drive
    {
        A,
        B
    };

    MainCommands(AppContext &context, NoteListBox &list, const MenuTree &menu,
                 AlarmScheduler &alarms, CommandHost &host, QObject *parent);

    void saveAll();
    void setAlarm();
    void defaultColour();
    void defaultFont();
    void printExternally();
    void helpContents();
    void about();
    void copyToDrive(Drive drive);

signals:
    // Save All is about to write every note, and has written them.
    void aboutToSaveNotes();
    void notesSaved();

private:
    AppContext &m_ctx;
    NoteListBox &m_list;
    const MenuTree &m_menu;
    AlarmScheduler &m_alarms;
    CommandHost &m_host;
};
