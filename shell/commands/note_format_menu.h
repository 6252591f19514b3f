#pragma once

#include <QObject>

class CommandHost;
class NoteTable;
class NoteWindow;
class QAction;
class Settings;
struct Services;

// Connects one note's Font and Paragraph popup items to the formatting commands.
class NoteFormatMenu : public QObject
{
    Q_OBJECT
public:
    NoteFormatMenu(NoteWindow &note, const NoteTable &table, Services &services,
                   const Settings &settings, CommandHost &host);

private:
    void submenuClicked(QAction *submenu);

    NoteWindow &m_note;
    const NoteTable &m_table;
    Services &m_services;
    const Settings &m_settings;
    CommandHost &m_host;
};
