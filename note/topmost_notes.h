#pragma once

#include <vector>

class BusyCursor;
class NoteHost;
class NoteWindow;
struct ProgramState;

// Around every dialog the program opens, the notes kept on top step aside so that they cannot
// cover it, and come back afterwards. A kept-on-top note that was hidden comes back too. The
// notes are the windows of notes 1, 2, ... in note order.
class TopmostNotes
{
public:
    static void hide(const std::vector<NoteWindow *> &notes, NoteHost &host, ProgramState &state,
                     BusyCursor &cursor);
    static void show(const std::vector<NoteWindow *> &notes, NoteHost &host, ProgramState &state,
                     BusyCursor &cursor);
};
