/*
 * Turns one bracketed command text into a kind and its arguments, or into a reason for refusing
 * it. parse() peels the text from the outside in, brackets first, then command name and
 * parentheses, and leaves what stands between the parentheses to ArgumentList, which knows nothing
 * of the command. Whether the number of arguments suits the command, and that none is empty, is
 * checked only afterwards. Parsing works on views into the caller's text; the arguments are copied
 * out as strings, so the finished command does not depend on it.
 */
#include "platform/desktop/program_manager_command.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isSpecial(QChar c)
{
    return c == u'"' || c == u',' || c == u'(' || c == u')' || c == u'[' || c == u']';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.sliced(from, to - from);
}

// The arguments between the parentheses, at most two. Every check of a possible closing quote
// is of constant cost, so that a hostile text of many quotes costs time in proportion to its
// length.
class ArgumentList
{
public:
    explicit ArgumentList(QStringView s) : m_s(s), m_lastSpecial(-1), m_end(s.size())
    {
        while (m_end > 0 && isBlank(m_s[m_end - 1]))
            --m_end;
        // Found once here, so that single() can tell by one comparison whether a bare last
        // argument holds a special character, instead of scanning it again for every candidate
        // quote.
        for (qsizetype i = m_end - 1; i >= 0; --i) {
            if (isSpecial(m_s[i])) {
                m_lastSpecial = i;
                break;
            }
        }
    }

    std::optional<QStringList> split() const
    {
        qsizetype from = skipBlanks(0);
        if (from == m_end)
            return QStringList{};
        if (m_s[from] != u'"') {
            const qsizetype comma = m_s.indexOf(u',', from);
            if (comma < 0 || comma >= m_end) {
                auto only = single(from);
                return only ? std::optional(QStringList{*only}) : std::nullopt;
            }
            // A bare argument cannot hold a comma, so the first comma ends it. A further comma
            // makes single() refuse the rest unless the second argument is quoted.
            auto first = bare(m_s.sliced(from, comma - from));
            auto second = single(comma + 1);
            if (!first || !second)
                return std::nullopt;
            return QStringList{*first, *second};
        }
        // Tries the quotes from the left as the closing one. In "a"b",Name the quote after a is
        // followed by b and passed over; the next is followed by a comma, and Name reads as a last
        // argument, which gives a"b and Name.
        for (qsizetype i = m_s.indexOf(u'"', from + 1); i >= 0 && i < m_end;
             i = m_s.indexOf(u'"', i + 1)) {
            const QString first = m_s.sliced(from + 1, i - from - 1).toString();
            const qsizetype next = skipBlanks(i + 1);
            if (next == m_end)
                return QStringList{first};
            if (m_s[next] != u',')
                continue;
            if (auto second = single(next + 1))
                return QStringList{first, *second};
        }
        return std::nullopt;
    }

private:
    qsizetype skipBlanks(qsizetype i) const
    {
        while (i < m_end && isBlank(m_s[i]))
            ++i;
        return i;
    }

    static std::optional<QString> bare(QStringView s)
    {
        for (QChar c : s)
            if (isSpecial(c))
                return std::nullopt;
        return trimBlanks(s).toString();
    }

    // The last argument, from position i to the end.
    std::optional<QString> single(qsizetype i) const
    {
        i = skipBlanks(i);
        if (i < m_end && m_s[i] == u'"') {
            // A lone quote would otherwise count as both the opening and the closing one. Quotes
            // between the two stay part of the argument.
            if (m_end - i < 2 || m_s[m_end - 1] != u'"')
                return std::nullopt;
            return m_s.sliced(i + 1, m_end - i - 2).toString();
        }
        if (m_lastSpecial >= i)
            return std::nullopt;
        return m_s.sliced(i, m_end - i).toString();
    }

    QStringView m_s;
    qsizetype m_lastSpecial; // the last quote, comma, parenthesis or bracket before m_end
    qsizetype m_end;         // without trailing blanks
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

std::optional<ProgramManagerCommand> ProgramManagerCommand::parse(const QString &text,
                                                                  QString *error)
{
    // Counted before trimming, so blanks around the command use up the limit too.
    if (text.size() > maxLength) {
        fail(error, QStringLiteral("The command is longer than %1 characters.").arg(maxLength));
        return std::nullopt;
    }
    const QStringView t = QStringView(text).trimmed();
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']') {
        fail(error, QStringLiteral("A command is written in square brackets: \"%1\"").arg(text));
        return std::nullopt;
    }
    const QStringView inner = t.sliced(1, t.size() - 2);
    const qsizetype open = inner.indexOf(u'(');
    if (open < 0 || inner.back() != u')') {
        fail(error,
             QStringLiteral("The command has no arguments in parentheses: \"%1\"").arg(text));
        return std::nullopt;
    }
    const QStringView name = inner.first(open);
    ProgramManagerCommand command;
    if (name.compare(u"CreateGroup", Qt::CaseInsensitive) == 0) {
        command.kind = Kind::CreateGroup;
    } else if (name.compare(u"AddItem", Qt::CaseInsensitive) == 0) {
        command.kind = Kind::AddItem;
    } else {
        fail(error, QStringLiteral("Unknown command \"%1\"").arg(name));
        return std::nullopt;
    }

    // The two parentheses are different characters of inner, so the length cannot be negative: for
    // [CreateGroup(Tools)] inner has 18 characters and open is 11, which leaves 5 from position
    // 12.
    auto arguments = ArgumentList(inner.sliced(open + 1, inner.size() - open - 2)).split();
    if (!arguments) {
        fail(error, QStringLiteral("The arguments cannot be read: \"%1\"").arg(text));
        return std::nullopt;
    }
    const qsizetype most = command.kind == Kind::CreateGroup ? 1 : 2;
    // split() lets empty arguments through, as in [AddItem(a,)]; comparing with QString() finds
    // them whether they are empty or null.
    if (arguments->isEmpty() || arguments->size() > most || arguments->contains(QString())) {
        fail(error, command.kind == Kind::CreateGroup
                        ? QStringLiteral("CreateGroup takes one group name: \"%1\"").arg(text)
                        : QStringLiteral("AddItem takes a command line and an item name: \"%1\"")
                              .arg(text));
        return std::nullopt;
    }
    command.arguments = *arguments;
    return command;
}
