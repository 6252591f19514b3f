#pragma once

#include <memory>

class QTextDocument;
class Settings;

// What text without a format of its own shows in a note (font and colour), as a note's editor
// gets it from the settings, for reading notes before any window exists.
namespace NoteDefaults {

std::unique_ptr<QTextDocument> document(const Settings &settings);

} // namespace NoteDefaults
