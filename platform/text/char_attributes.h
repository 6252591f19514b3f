#pragma once

#include <QColor>
#include <QString>

// A run of text's font as the editor reports and takes it. Kept apart from the editor so that
// settings and stored notes can speak of a font without the widgets.
struct CharAttributes
{
    QString name;
    double size = 0; // points
    QColor color;    // invalid: the default colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protect = false;
};
