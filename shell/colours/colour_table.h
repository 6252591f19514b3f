#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// The 16 colours of the colour grid, in cell order (8 columns, 2 rows), as colour values:
// red + 256 * green + 65536 * blue, the form "ForeColor" and "BackColor" take.
inline constexpr std::array<int, 16> colourTable = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The names the font chooser shows beside the colours, in the same order.
inline constexpr std::array<const char *, 16> colourNames = {
    "Black", "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Silver",
    "Gray",  "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White",
};

// The first position of the colour value in colourTable, searching from 0; -1 when absent.
int colourTableIndex(int colour);

// colourTable as colours, for the grid and the font chooser.
QList<QColor> colourTableColors();
QStringList colourTableNames();
