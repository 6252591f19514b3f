/*
 * Finds a colour's place in the colour table and turns the table and its names into Qt lists.
 */
#include "shell/colours/colour_table.h"

#include "platform/text/colour_ref.h"

#include <QStringList>

// The first match wins; -1 means the colour is not in the table.
int colourTableIndex(int colour)
{
    for (std::size_t i = 0; i < colourTable.size(); ++i) {
        if (colourTable[i] == colour)
            return int(i);
    }
    return -1;
}

// Keeps the table's order, so a list position is also a colourTable index.
QList<QColor> colourTableColors()
{
    QList<QColor> colors;
    for (int c : colourTable)
        colors << colourFromRef(c);
    return colors;
}

QStringList colourTableNames()
{
    QStringList names;
    for (const char *name : colourNames)
        names << QString::fromLatin1(name);
    return names;
}
