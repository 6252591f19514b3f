#include "platform/text/locale_formats.h"

#include <QLocale>
#include <vector>

namespace {

// A Qt date or time format as a sequence of fields (runs of one ASCII letter: "HH", "mm", "t",
// "AP" as two runs) and literal texts (everything else, quoting resolved).
struct Token
{
    bool field = false;
    QString text;
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

std::vector<Token> tokenize(const QString &format)
{
    std::vector<Token> tokens;
    auto literal = [&](const QString &text) {
        if (text.isEmpty())
            return;
        if (!tokens.empty() && !tokens.back().field)
            tokens.back().text += text;
        else
            tokens.push_back({false, text});
    };
    int i = 0;
    while (i < format.size()) {
        QChar c = format.at(i);
        if (c == u'\'') {
            QString quoted;
            ++i;
            while (i < format.size()) {
                if (format.at(i) == u'\'') {
                    if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
                        quoted += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += format.at(i++);
            }
            // '' outside a quoted text is one quote mark.
            literal(quoted.isEmpty() ? QStringLiteral("'") : quoted);
        } else if (isAsciiLetter(c)) {
            int j = i;
            while (j < format.size() && format.at(j) == c)
                ++j;
            tokens.push_back({true, format.mid(i, j - i)});
            i = j;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return tokens;
}

QString render(const std::vector<Token> &tokens)
{
    QString out;
    for (const Token &t : tokens) {
        if (t.field) {
            out += t.text;
        } else {
            QString quoted = t.text;
            quoted.replace(QLatin1String("'"), QLatin1String("''"));
            out += u'\'' + quoted + u'\'';
        }
    }
    return out;
}

bool hasLetter(const QString &text)
{
    for (QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

void dropEmptyLiterals(std::vector<Token> &tokens)
{
    std::erase_if(tokens, [](const Token &t) { return !t.field && t.text.isEmpty(); });
}

bool isField(const std::vector<Token> &tokens, size_t i, QChar letter)
{
    return i < tokens.size() && tokens[i].field && tokens[i].text.at(0) == letter;
}

// The time zone goes with the spaces, comma or brackets that set it apart ("HH:mm:ss t",
// "t HH:mm:ss", "H:mm:ss (t)", "h:mm:ss AP, t").
void removeTimeZone(std::vector<Token> &tokens)
{
    for (size_t i = 0; i < tokens.size();) {
        if (!isField(tokens, i, u't')) {
            ++i;
            continue;
        }
        if (i > 0 && !tokens[i - 1].field) {
            QString &before = tokens[i - 1].text;
            while (!before.isEmpty() &&
                   (before.back().isSpace() || before.back() == u'(' || before.back() == u','))
                before.chop(1);
        }
        if (i + 1 < tokens.size() && !tokens[i + 1].field) {
            QString &after = tokens[i + 1].text;
            int k = 0;
            while (k < after.size() && (after.at(k).isSpace() || after.at(k) == u')'))
                ++k;
            after.remove(0, k);
        }
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
    }
    dropEmptyLiterals(tokens);
}

// The seconds go with their unit when one follows them ("H時mm分ss秒", "mm 'min' ss 's'"),
// else with the separator before them ("HH:mm:ss").
void removeSeconds(std::vector<Token> &tokens)
{
    for (size_t i = 0; i < tokens.size();) {
        if (!isField(tokens, i, u's')) {
            ++i;
            continue;
        }
        size_t first = i, last = i;
        if (i + 1 < tokens.size() && !tokens[i + 1].field && hasLetter(tokens[i + 1].text))
            last = i + 1;
        else if (i > 0 && !tokens[i - 1].field)
            first = i - 1;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                     tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        i = first;
    }
    // Fractions of a second go too.
    std::erase_if(tokens, [](const Token &t) { return t.field && t.text.at(0) == u'z'; });
    dropEmptyLiterals(tokens);
}

void trimEnds(std::vector<Token> &tokens)
{
    if (!tokens.empty() && !tokens.front().field) {
        QString &t = tokens.front().text;
        int k = 0;
        while (k < t.size() && t.at(k).isSpace())
            ++k;
        t.remove(0, k);
    }
    if (!tokens.empty() && !tokens.back().field) {
        QString &t = tokens.back().text;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
    }
    dropEmptyLiterals(tokens);
}

bool isCLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C;
}

} // namespace

QString LocaleFormats::shortDate(const QLocale &locale)
{
    // The C locale's short date spells the month; the program's short date is all digits.
    if (isCLocale(locale))
        return QStringLiteral("yyyy-MM-dd");
    return locale.dateFormat(QLocale::ShortFormat);
}

QString LocaleFormats::shortTime(const QLocale &locale)
{
    std::vector<Token> tokens = tokenize(locale.timeFormat(QLocale::ShortFormat));
    removeTimeZone(tokens);
    removeSeconds(tokens);
    trimEnds(tokens);
    return render(tokens);
}

QString LocaleFormats::longTime(const QLocale &locale)
{
    std::vector<Token> tokens = tokenize(locale.timeFormat(QLocale::LongFormat));
    removeTimeZone(tokens);
    trimEnds(tokens);
    return render(tokens);
}
