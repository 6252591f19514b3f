#include "shell/find_commands.h"

#include "shell/app_context.h"
#include "shell/main_window.h"

FindCommands::FindCommands(MainWindow &main)
    : QObject(&main), m_notes(main), m_dialogs(m_notes, *main.context().services.findDialogs, &main)
{
    setObjectName(QStringLiteral("findCommands"));
    main.setCommand(QStringLiteral("mnuEditFind"),
                    [this] { m_dialogs.openFindDialog(FindReplaceCommands::Dialog::Find); });
    main.setCommand(QStringLiteral("mnuEditReplace"),
                    [this] { m_dialogs.openFindDialog(FindReplaceCommands::Dialog::Replace); });
}
