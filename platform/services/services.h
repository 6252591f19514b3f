#pragma once

#include "platform/desktop/launcher.h"
#include "platform/dialogs/input_box.h"
#include "platform/dialogs/message_boxes.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/services/about_screen.h"
#include "platform/services/alarm_dialog_service.h"
#include "platform/services/busy_cursor.h"
#include "platform/services/clock.h"
#include "platform/services/colour_dialog_service.h"
#include "platform/services/find_dialog_service.h"
#include "platform/services/folder_watcher.h"
#include "platform/services/font_dialog_service.h"
#include "platform/services/help_viewer.h"
#include "platform/services/paragraph_dialog_service.h"
#include "platform/services/program_manager.h"
#include "platform/services/screen.h"
#include "platform/services/sound.h"

#include <memory>

// Everything with a side effect on the person or the machine, in one place, so that a test can
// build the whole program on scripted services. The program's own are built by realServices()
// (shell/startup/real_services.h), above every layer whose dialogs they show.
struct Services
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<BusyCursor> cursor;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<OpenDialog> openDialog;
    std::unique_ptr<PrintDialog> printDialog;
    std::unique_ptr<Launcher> launcher;
    std::unique_ptr<InputBox> inputBox;
    std::unique_ptr<FindDialogService> findDialogs;
    std::unique_ptr<FontDialogService> fontDialogs;
    std::unique_ptr<HelpViewer> helpViewer;
    std::unique_ptr<ProgramManager> programManager;
    std::unique_ptr<AlarmDialogService> alarmDialogs;
    std::unique_ptr<AboutScreen> about;
    std::unique_ptr<ColourDialogService> colourDialogs;
    std::unique_ptr<ParagraphDialogService> paragraphDialogs;
    std::unique_ptr<FolderWatcher> folderWatcher;
};
