#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The Exec key of a freedesktop desktop entry, by the freedesktop desktop-entry quoting rules:
// arguments separated by spaces, each one quoted in double quotes with ", `, $ and \ escaped by a
// backslash, a literal % written %%, and the whole then escaped as a string value (\\, \n, \t,
// \r). A launcher undoes the string escapes first and the quoting after.
namespace DesktopEntryExec {

// The value that runs exactly these arguments. Nothing when an argument is empty or holds a
// control character other than tab, line feed or carriage return, which no value can carry.
std::optional<QString> compose(const QStringList &arguments);

// The arguments a launcher takes from a value; nothing when the value breaks the rules. Field
// codes other than %% are not expected and make the value unreadable.
std::optional<QStringList> split(const QString &value);

// A value of type string for any key: backslash, line feed, tab and carriage return escaped.
// Nothing for other control characters.
std::optional<QString> escapeString(const QString &text);

// The text of a string value, its escapes undone; a backslash that is not a string escape stays
// for the quoting rules. Nothing for a backslash at the end.
std::optional<QString> unescapeString(const QString &value);

// The value of a key in the main group ("[Desktop Entry]") of an entry's text, its string
// escapes undone; the blanks around "=" do not count. Nothing when the key is missing or its
// value unreadable.
std::optional<QString> mainGroupValue(const QString &entry, QLatin1String key);

} // namespace DesktopEntryExec
