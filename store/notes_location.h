#pragma once

#include <QString>

// Which folder holds a person's notes. A program folder of its own that the person can write
// (a build, the installer's copy, a copy on a removable disk) keeps them beside the executable.
// An installed copy is shared by everyone on the machine, and a folder the person may not write
// would save nothing: there each person's notes live in their own data folder, where every rule
// about the program folder then applies. A read-only disk keeps its notes where they are, and
// the start-up asks whether to go on without saving.
class NotesLocation
{
public:
    enum class Kind
    {
        ProgramFolder,
        DataFolder,
    };

    // executable: the running program's file; dataHome: the person's data folder
    // ($XDG_DATA_HOME, see dataHome()).
    static NotesLocation choose(const QString &executable, const QString &dataHome);

    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share, as the XDG rules say.
    static QString dataHome();

    // True when the executable is the one an installed prefix starts: PREFIX/bin/<name> leads to
    // it and it lies in PREFIX/<folder>/<name>/ beside PREFIX/share/.
    static bool installed(const QString &executable);

    // Makes a missing data folder, each new level readable by the person alone. False when it
    // cannot be made; the write probe then finds the folder unwritable.
    bool prepare() const;

    Kind kind = Kind::ProgramFolder;
    QString folder; // ends with a separator
};
