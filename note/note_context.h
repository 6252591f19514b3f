#pragma once

class NoteFolder;
class NoteHost;
class NoteTable;
struct ProgramState;
struct Services;

// What every note window works with; owned by the program's context.
struct NoteContext
{
    NoteTable &table;
    ProgramState &state;
    NoteFolder &folder;
    Services &services;
    NoteHost *host = nullptr;
};
