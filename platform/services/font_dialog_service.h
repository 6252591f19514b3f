#pragma once

#include <QColor>
#include <QString>

#include <optional>

// A font as the font dialog shows and returns it. An invalid colour stands for the text's default
// colour.
struct FontChoice
{
    QString name;
    int size = 10; // points
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontChoice &) const = default;
};

// Asking the person for a font; tests script the answers.
class FontDialogService
{
public:
    virtual ~FontDialogService() = default;
    // The chosen font, or nothing when the person cancels.
    virtual std::optional<FontChoice> choose(const FontChoice &initial) = 0;
};
