#pragma once

#include <QString>

// The desktop's place for a program's group and items, spoken to in the command texts of the
// classic program-group conversation: "[CreateGroup(name)]" opens (or makes) a group, and
// "[AddItem("path",name)]" adds an item to the group opened last.
class ProgramManager
{
public:
    virtual ~ProgramManager() = default;
    // Carries out one command text, with or without its closing line break. A command that
    // cannot be read or carried out is refused: false, with the reason in error.
    virtual bool execute(const QString &command, QString *error = nullptr) = 0;
};
