#pragma once

#include <QString>
#include <QtGlobal>

class CommandHost;
class NoteFolder;
class NoteListBox;
class NoteTable;
struct ProgramState;
class Settings;
struct Services;

// The main window's commands that make and remove notes: New Note, Open a File, Delete, Delete
// All and Exit.
class NoteCommands
{
public:
    static constexpr qint64 maximumFileSize = 65000;
    static constexpr int confirmationLength = 255;

    // Whether a new note takes the keyboard, as it does when the person asks for it.
    enum class Activation
    {
        Take,
        Leave
    };

    NoteCommands(NoteTable &table, ProgramState &state, NoteFolder &folder, Services &services,
                 const Settings &settings, NoteListBox &list, CommandHost &host);

    void newNote(Activation activation = Activation::Take);
    void openFile();
    void deleteNote();
    void deleteAll();
    void exit();

private:
    void loadFile(const QString &path);

    NoteTable &m_table;
    ProgramState &m_state;
    NoteFolder &m_folder;
    Services &m_services;
    const Settings &m_settings;
    NoteListBox &m_list;
    CommandHost &m_host;
};
