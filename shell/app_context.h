#pragma once

#include "platform/folder_files.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/word_processor.h"
#include "shell/settings.h"
#include "store/note_folder.h"
#include "store/note_table.h"

#include <QStringList>
#include <memory>

// The whole program's state and services, built once by main() and by tests with scripted
// services and a folder of their own.
struct AppContext
{
    static inline const QString applicationTitle = QStringLiteral("Harlix Notes 95");

    AppContext(QString programFolder, Services services, std::unique_ptr<SettingsStore> store,
               QStringList arguments = {});

    QString programFolder; // ends with a separator
    QStringList arguments; // without the program name
    Services services;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<FolderFiles> files;
    NoteTable table;
    std::unique_ptr<NoteFolder> folder;
    Settings settings;
    WordProcessor wordProcessor; // found once at start-up
};
