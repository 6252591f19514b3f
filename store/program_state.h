#pragma once

#include <cstdint>

// The program-wide flags that the windows, the loader, the commands and the shutdown share,
// apart from the notes themselves: the note table tells who listens of its notes, and these are
// no note's.
struct ProgramState
{
    bool loadingNotes = true;
    bool closingDown = false;
    // Off while notes are loaded and arranged, so that their windows' sizes are not taken for
    // the next new note's.
    bool noteResizeEnabled = false;
    bool writeProtected = false;
    // While the notes kept on top step aside for a dialog and come back, the windows leave the
    // keyboard alone.
    bool hidingForDialog = false;
    std::uint8_t cascadeStep = 0;
    // Where the next new note goes: beside the note last active, one cascade step down.
    int newNoteLeft = 0;
    int newNoteTop = 0;
    int newNoteWidth = 400;
    int newNoteHeight = 300;

    void resetNewNoteBounds()
    {
        newNoteLeft = 0;
        newNoteTop = 0;
        newNoteWidth = 400;
        newNoteHeight = 300;
    }
};
