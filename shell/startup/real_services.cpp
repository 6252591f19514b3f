/*
 * Builds the full set of services and hands it to the caller by value. Each member is a separate
 * heap object held by a unique_ptr, so returning the set moves the pointers and leaves the objects
 * where they are. The message boxes, the desktop menu and the about screen share one application
 * title, which is read when the function is called.
 */
#include "shell/startup/real_services.h"

#include "alarm/modal_alarm_dialog_service.h"
#include "note/modal_paragraph_dialog_service.h"
#include "platform/desktop/desktop_menu.h"
#include "platform/dialogs/font_chooser.h"
#include "platform/dialogs/modeless_find_dialog_service.h"
#include "platform/sound/mixer_sound.h"
#include "setup/qt_about_screen.h"
#include "setup/qt_help_viewer.h"
#include "shell/colours/colour_table.h"
#include "shell/colours/modal_colour_dialog_service.h"
#include "shell/startup/app_context.h"
#include "shell/startup/desktop_identity.h"

Services realServices()
{
    const QString &title = AppContext::applicationTitle;
    Services s;
    s.clock = std::make_unique<SystemClock>();
    s.messages = std::make_unique<QtMessageBoxes>(title);
    s.cursor = std::make_unique<QtBusyCursor>();
    s.screen = std::make_unique<QtScreen>();
    s.sound = std::make_unique<MixerSound>();
    s.openDialog = std::make_unique<QtOpenDialog>();
    s.printDialog = std::make_unique<QtPrintDialog>();
    s.launcher = std::make_unique<ProcessLauncher>();
    s.inputBox = std::make_unique<QtInputBox>();
    s.findDialogs = std::make_unique<ModelessFindDialogService>();
    s.fontDialogs = std::make_unique<FontChooser>(colourTableColors(), colourTableNames());
    s.helpViewer = std::make_unique<QtHelpViewer>();
    // The braces fill Look and Viewer by position, so these values have to stay in the order the
    // two types expect.
    s.programManager = std::make_unique<DesktopMenu>(
        QStringLiteral("Harlix"),
        DesktopMenu::Look{
            {QStringLiteral("Utility")}, DesktopIdentity::id, DesktopIdentity::pictures(), title},
        QList<DesktopMenu::Viewer>{{QStringLiteral("HLP"),
                                    QStringLiteral("hnotes95"),
                                    {QStringLiteral("--help-file")},
                                    {QStringLiteral("Utility"), QStringLiteral("Documentation")}}});
    // Needs the clock and the message boxes assigned above: moved before them, this would
    // dereference null pointers. References to both stay good after the return, as the objects
    // themselves don't move.
    s.alarmDialogs = std::make_unique<ModalAlarmDialogService>(*s.clock, *s.messages);
    s.about = std::make_unique<QtAboutScreen>(title);
    s.colourDialogs = std::make_unique<ModalColourDialogService>();
    s.paragraphDialogs = std::make_unique<ModalParagraphDialogService>();
    s.folderWatcher = std::make_unique<QtFolderWatcher>();
    return s;
}
