#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One command text of the program-group conversation, read:
//   [CreateGroup(group name)]
//   [AddItem(command line[,item name])]
// Command names ignore case. An argument is either bare (no double quote, comma, parenthesis or
// square bracket; blanks around it dropped) or enclosed in double quotes, taken as it stands.
// A quoted path may itself hold double quotes, as nothing escapes them: its closing quote is the
// first one after which the rest of the list still reads as arguments, so a quoted path followed
// by a bare name always reads back as it was written.
class ProgramManagerCommand
{
public:
    enum class Kind
    {
        CreateGroup,
        AddItem,
    };

    Kind kind = Kind::CreateGroup;
    QStringList arguments; // one or two, none of them empty

    static constexpr int maxLength = 65536;

    // Leading and trailing blanks and line breaks are ignored; one command per text. Returns
    // nothing, with the reason in error, for a text that is not one of the commands above.
    static std::optional<ProgramManagerCommand> parse(const QString &text,
                                                      QString *error = nullptr);
};
