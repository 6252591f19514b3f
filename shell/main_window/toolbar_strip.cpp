/*
 * Gives a plain widget the tool bar role and its fixed names at construction.
 */
#include "shell/main_window/toolbar_strip.h"

#include "platform/widgets/accessible_role.h"

ToolbarStrip::ToolbarStrip(QWidget *parent) : QWidget(parent)
{
    AccessibleRole::give(this, QAccessible::ToolBar);
    setObjectName(QStringLiteral("tlbMain"));
    setAccessibleName(QStringLiteral("Toolbar"));
}
