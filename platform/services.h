#pragma once

#include "platform/about_screen.h"
#include "platform/alarm_dialogs.h"
#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/colour_dialogs.h"
#include "platform/find_dialogs.h"
#include "platform/folder_watcher.h"
#include "platform/font_dialogs.h"
#include "platform/help_viewer.h"
#include "platform/input_box.h"
#include "platform/launcher.h"
#include "platform/message_boxes.h"
#include "platform/open_dialog.h"
#include "platform/paragraph_dialogs.h"
#include "platform/print_dialog.h"
#include "platform/program_manager.h"
#include "platform/screen.h"
#include "platform/sound.h"

#include <memory>

// Everything with a side effect on the person or the machine, in one place, so that a test can
// build the whole program on scripted services. The program's own are built by realServices()
// (shell/real_services.h), above every layer whose dialogs they show.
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
    std::unique_ptr<FindDialogs> findDialogs;
    std::unique_ptr<FontDialogs> fontDialogs;
    std::unique_ptr<HelpViewer> helpViewer;
    std::unique_ptr<ProgramManager> programManager;
    std::unique_ptr<AlarmDialogs> alarmDialogs;
    std::unique_ptr<AboutScreen> about;
    std::unique_ptr<ColourDialogs> colourDialogs;
    std::unique_ptr<ParagraphDialogs> paragraphDialogs;
    std::unique_ptr<FolderWatcher> folderWatcher;
};
