#include "store/note_table.h"

#include "platform/folder_files.h"
#include "store/note_folder.h"
#include "store/note_window_handle.h"

DateTime NoteTable::noAlarm()
{
    static const DateTime value = DateTime::encode(1900, 1, 1, 1, 1, 1, 1);
    return value;
}

bool NoteTable::hasAlarm(DateTime alarm)
{
    return alarm.format(QStringLiteral("yyyymmdd")) != QLatin1String("19000101");
}

int NoteTable::noteHoldingFile(int f) const
{
    if (f <= 0)
        return 0;
    for (int n = 1; n <= noteCount; ++n)
        if (noteSlots[n] > 0 && noteFile[n] == f)
            return n;
    return 0;
}

int NoteTable::append(NoteWindowHandle *window, DateTime now)
{
    int k = noteCount + 1;
    noteWindows[k] = window;
    window->setTag(k);
    noteSlots[k] = k;
    noteUpdated[k] = now;
    noteAlarm[k] = noAlarm();
    noteRepeat[k] = noRepeat();
    noteVisible[k] = true;
    noteFile[k] = 0;
    noteCount = k;
    return k;
}

void NoteTable::remove(int n, NoteFolder &folder)
{
    if (n < 1 || n > noteCount)
        return;
    FolderFiles::Listing listing(folder.files());
    noteCount -= 1;
    int ownFile = noteFile[n];
    noteSlots[n] = -1;
    noteWindows[n]->closeNote();
    if (ownFile > 0)
        folder.deleteNoteFile(ownFile);

    int lastFile = 0; // the highest file a note before the current one keeps
    for (int k = 1; k < n; ++k)
        lastFile = std::max(lastFile, noteFile[k]);
    for (int k = n; k <= noteCount; ++k) {
        noteWindows[k] = noteWindows[k + 1];
        noteWindows[k]->setTag(noteWindows[k]->tag() - 1);
        noteSlots[k] = noteSlots[k + 1] - 1;
        noteUpdated[k] = noteUpdated[k + 1];
        noteRepeat[k] = cutRepeat(noteRepeat[k + 1]);
        noteAlarm[k] = noteAlarm[k + 1];
        noteVisible[k] = noteVisible[k + 1];
        noteFile[k] = noteFile[k + 1];
        // Each later file moves down into the gap, so the files stay numbered in note order.
        if (noteFile[k] > 0) {
            int target = lastFile + 1;
            if (target < noteFile[k] && folder.moveNoteFile(noteFile[k], target))
                noteFile[k] = target;
            lastFile = noteFile[k];
        }
    }
    noteSlots[noteCount + 1] = 0;
    noteFile[noteCount + 1] = 0;
}

void NoteTable::clear(NoteFolder &folder)
{
    FolderFiles::Listing listing(folder.files());
    for (int k = 1; k <= noteCount; ++k) {
        noteWindows[k]->closeNote();
        noteSlots[k] = 0;
        noteUpdated[k] = noAlarm();
        noteRepeat[k] = noRepeat();
        noteAlarm[k] = noAlarm();
        noteVisible[k] = false;
        if (noteFile[k] > 0)
            folder.deleteNoteFile(noteFile[k]);
        noteFile[k] = 0;
    }
    noteCount = 0;
    resetNewNoteBounds();
}

void NoteTable::resetNewNoteBounds()
{
    newNoteLeft = 0;
    newNoteTop = 0;
    newNoteWidth = 400;
    newNoteHeight = 300;
}
