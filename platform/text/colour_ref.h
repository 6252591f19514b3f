#pragma once

#include <QColor>

// Colours as the stored settings hold them: 0x00BBGGRR, red in the low byte.
inline QColor colourFromRef(int ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline int refFromColour(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
