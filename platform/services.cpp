/*
 * Builds the working set of services, each a new object that the returned struct owns.
 */
#include "platform/services.h"

#include "platform/mixer_sound.h"
#include "platform/modeless_find_dialogs.h"

Services Services::real(const QString &applicationTitle)
{
    Services s;
    s.clock = std::make_unique<SystemClock>();
    s.messages = std::make_unique<QtMessageBoxes>(applicationTitle);
    s.cursor = std::make_unique<QtBusyCursor>();
    s.screen = std::make_unique<QtScreen>();
    s.sound = std::make_unique<MixerSound>();
    s.openDialog = std::make_unique<QtOpenDialog>();
    s.printDialog = std::make_unique<QtPrintDialog>();
    s.launcher = std::make_unique<ProcessLauncher>();
    s.inputBox = std::make_unique<QtInputBox>();
    s.findDialogs = std::make_unique<ModelessFindDialogs>();
    // Members the program sets itself, such as fontDialogs and helpViewer, are still null here and
    // must be filled before use.
    return s;
}
