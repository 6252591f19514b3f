#pragma once

// A paragraph's layout as the editor reports it, without the widgets.
// Indents in whole points: firstIndent is where the first line starts, leftIndent the offset of
// the following lines relative to it (the hanging offset), rightIndent from the right edge.
struct ParaAttributes
{
    enum class Alignment
    {
        Left,
        Right,
        Center
    };
    enum class Numbering
    {
        None,
        Bullet
    };

    Alignment alignment = Alignment::Left;
    Numbering numbering = Numbering::None;
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
};
