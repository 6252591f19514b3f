/*
 * Converts between argument lists and the Exec value of a desktop entry, and reads single values
 * out of an entry's text. Two layers of escaping are kept apart: compose quotes the arguments and
 * then sends the line through escapeString, while split starts with unescapeString and takes the
 * quoting apart afterwards. The functions share no state and return an empty optional when a text
 * cannot be written or read.
 */
#include "platform/desktop/desktop_entry_exec.h"

namespace DesktopEntryExec {

namespace {

// Characters that split accepts only inside double quotes. The space and the double quote do not
// get as far as this test there, because earlier branches handle them.
bool isReserved(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'"':
    case u'\'':
    case u'\\':
    case u'>':
    case u'<':
    case u'~':
    case u'|':
    case u'&':
    case u';':
    case u'$':
    case u'*':
    case u'?':
    case u'#':
    case u'(':
    case u')':
    case u'`':
        return true;
    default:
        return false;
    }
}

// These have string escapes of their own, so compose lets them pass and escapeString writes them
// as \t, \n and \r.
bool isCarriedControl(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

std::optional<QString> unescapeString(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // The step onto the next character consumes the pair as a whole: two backslashes followed
        // by n give one backslash and the letter n, not a line feed.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            // Not a string escape: the backslash belongs to the quoting rules.
            out += u'\\';
            out += value[i];
        }
    }
    return out;
}

std::optional<QString> mainGroupValue(const QString &entry, QLatin1String key)
{
    bool inMainGroup = false;
    for (QStringView line : QStringView(entry).split(u'\n')) {
        if (line.startsWith(u'[')) {
            // Another group's header clears the flag, so a key of the same name in that group is
            // passed over.
            inMainGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        // The whole text before the first "=" has to equal the key, so Name[de] is not taken for
        // Name. The first matching line decides.
        const qsizetype eq = line.indexOf(u'=');
        if (!inMainGroup || eq < 0 || line.first(eq).trimmed() != key)
            continue;
        QStringView value = line.sliced(eq + 1);
        while (!value.isEmpty() && (value.front() == u' ' || value.front() == u'\t'))
            value = value.sliced(1);
        return unescapeString(value.toString());
    }
    return std::nullopt;
}

std::optional<QString> escapeString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            // Tab, line feed and carriage return were handled above, so this rejects only the
            // remaining control characters.
            if (isControl(c))
                return std::nullopt;
            out += c;
        }
    }
    return out;
}

std::optional<QString> compose(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    QString exec;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            return std::nullopt;
        QString quoted = QStringLiteral("\"");
        for (QChar c : argument) {
            if (isControl(c) && !isCarriedControl(c))
                return std::nullopt;
            // This escape belongs to the quoting layer; escapeString then doubles each backslash
            // again. A $ becomes \$ here and \\$ in the value, and a backslash in an argument ends
            // up as four.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            else if (c == u'%')
                quoted += u'%';
            quoted += c;
        }
        quoted += u'"';
        if (!exec.isEmpty())
            exec += u' ';
        exec += quoted;
    }
    return escapeString(exec);
}

std::optional<QStringList> split(const QString &value)
{
    const std::optional<QString> line = unescapeString(value);
    if (!line)
        return std::nullopt;
    QStringList arguments;
    QString current;
    // Tells an empty argument from none: a pair of quotes with nothing between them yields an
    // empty argument, while several spaces in a row yield nothing extra.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line->size(); ++i) {
        const QChar c = line->at(i);
        if (quoted) {
            // The closing quote does not end the argument, only a space or the end of the line
            // does: a"b c"d is the single argument "ab cd".
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (++i == line->size())
                    return std::nullopt;
                const QChar e = line->at(i);
                // unescapeString leaves \$ as it is and turns \\$ into \$, so both spellings
                // arrive here as an escaped dollar sign.
                if (e != u'"' && e != u'`' && e != u'$' && e != u'\\')
                    return std::nullopt;
                current += e;
            } else if (c == u'%') {
                // A field code such as %f fails here, and so does a single percent sign before the
                // closing quote.
                if (++i == line->size() || line->at(i) != u'%')
                    return std::nullopt;
                current += u'%';
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c == u'%') {
            if (++i == line->size() || line->at(i) != u'%')
                return std::nullopt;
            current += u'%';
            inArgument = true;
        } else if (isReserved(c)) {
            return std::nullopt; // must have been quoted
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    // The last argument has no space behind it that would have added it to the list.
    if (inArgument)
        arguments << current;
    return arguments;
}

} // namespace DesktopEntryExec
