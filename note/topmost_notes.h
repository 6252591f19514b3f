#pragma once

class BusyCursor;
class NoteHost;
class NoteTable;

// Around every dialog the program opens, the notes kept on top step aside so that they cannot
// cover it, and come back afterwards. A kept-on-top note that was hidden comes back too.
class TopmostNotes
{
public:
    static void hide(NoteTable &table, NoteHost &host, BusyCursor &cursor);
    static void show(NoteTable &table, NoteHost &host, BusyCursor &cursor);
};
