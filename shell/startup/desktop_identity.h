#pragma once

#include <QByteArray>
#include <QIcon>
#include <QMap>
#include <QString>

// How the desktop knows the program: its icon on every window and the menu entry that starts
// it, so that a panel or a task switcher shows the one with the other.
namespace DesktopIdentity {

// The name of the menu entry and the software centre's record (without ".desktop"), which is
// also the icon's name in the icon theme.
inline const QString id = QStringLiteral("org.example.HarlixNotes95");

// The icon at every size it was drawn for.
QIcon icon();
// The same pictures as PNG files, by size, for the icon theme.
QMap<int, QByteArray> pictures();

// Gives every window of the application the icon and names its menu entry.
void apply();

} // namespace DesktopIdentity
