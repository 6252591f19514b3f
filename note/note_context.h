#pragma once

class NoteFolder;
class NoteHost;
class NoteTable;
struct Services;

// What every note window works with; owned by the program's context.
struct NoteContext
{
    NoteTable &table;
    NoteFolder &folder;
    Services &services;
    NoteHost *host = nullptr;
};
