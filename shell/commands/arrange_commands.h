#pragma once

class CommandHost;
class NoteListBox;
class NoteTable;
struct ProgramState;
struct Services;

// The main window's commands that arrange the note windows: Show All, Hide All, Cascade All.
// Each leaves the next released key to be taken without a refresh.
class ArrangeCommands
{
public:
    ArrangeCommands(NoteTable &table, ProgramState &state, Services &services, NoteListBox &list,
                    CommandHost &host);

    void showAll();
    void hideAll();
    void cascadeAll();

private:
    NoteTable &m_table;
    ProgramState &m_state;
    Services &m_services;
    NoteListBox &m_list;
    CommandHost &m_host;
};
