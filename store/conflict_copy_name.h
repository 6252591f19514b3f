#pragma once

#include <QString>

// The names sync tools give the other version of a file both machines changed before they met:
// Syncthing's "3.sync-conflict-20270104-120000-ABCDEFG.HQN", the "(... conflicted copy ...)" of
// Dropbox, Nextcloud and ownCloud, ownCloud's older "3_conflict-20270104-120000.HQN" and
// Seafile's "3 (SFConflict ...).HQN". Such a file holds a note that belongs beside note 3, never
// in its place.
namespace ConflictCopyName {

// The number of the note file a conflict copy was made of; 0 when the name is none.
int noteNumber(const QString &fileName);

} // namespace ConflictCopyName
