/*
 * Builds the folder objects in order of need: the files first, then both paths, and last the note
 * folder, which takes the files, table, state and clock.
 */
#include "shell/startup/app_context.h"

AppContext::AppContext(QString folderPath, Services s, std::unique_ptr<SettingsStore> store,
                       QStringList args, QString programPath)
    : arguments(std::move(args)), services(std::move(s)), settingsStore(std::move(store))
{
    files = std::make_unique<FolderFiles>(folderPath);
    notesFolder = files->folder();
    // The temporary FolderFiles serves only to bring the path into the same form as notesFolder.
    programFolder = programPath.isEmpty() ? notesFolder : FolderFiles(programPath).folder();
    folder = std::make_unique<NoteFolder>(*files, table, state, *services.clock);
}
