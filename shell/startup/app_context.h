#pragma once

#include "platform/desktop/word_processor.h"
#include "platform/files/folder_files.h"
#include "platform/files/settings_store.h"
#include "platform/services/services.h"
#include "shell/settings/settings.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QStringList>
#include <memory>

// The whole program's state and services, built once by main() and by tests with scripted
// services and a folder of their own.
struct AppContext
{
    static inline const QString applicationTitle = QStringLiteral("Harlix Notes 95");

    // The program's own files are in the notes folder unless programFolder names another.
    AppContext(QString notesFolder, Services services, std::unique_ptr<SettingsStore> store,
               QStringList arguments = {}, QString programFolder = {});

    QString notesFolder;   // the notes and what follows them; ends with a separator
    QString programFolder; // the executable, its help and the distribution; ends with one too
    QStringList arguments; // without the program name
    Services services;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<FolderFiles> files;
    ProgramState state;
    NoteTable table;
    std::unique_ptr<NoteFolder> folder;
    Settings settings;
    WordProcessor wordProcessor; // found once at start-up
};
