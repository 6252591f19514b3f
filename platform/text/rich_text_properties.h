#pragma once

#include <QColor>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

// Our own QTextFormat properties and the rules that tie them to Qt's visual ones.
//
// Paragraph indents follow the classic rich-edit model in twips: where the first line starts, how
// far the following lines sit from it (the hanging offset) and the right indent. Qt's margins are
// derived from them, but round trips through RTF keep the twips themselves so that nothing drifts
// by a pixel's rounding.
namespace RichText {

enum Property : int
{
    Protected = QTextFormat::UserProperty + 0x100, // char, bool: RTF \protect
    FirstIndentTwips,                              // block, int
    OffsetTwips,                                   // block, int: following lines from the first
    RightIndentTwips,                              // block, int
    PictureKind,                                   // char (image), int: TextPicture::Kind
    PictureData,   // char (image), QByteArray: the PNG or JPEG file as read or pasted
    PictureSource, // char (image), QByteArray: a picture of another kind, its {\pict} group
};

// 1 pt = 20 twips = 4/3 px, so one pixel is 15 twips.
inline constexpr double TwipsPerPixel = 15.0;

struct Indents
{
    int firstTwips = 0;
    int offsetTwips = 0;
    int rightTwips = 0;
    bool operator==(const Indents &) const = default;
};

// The twips when the format carries them, else what Qt's margins amount to (text pasted or built
// by code that knows nothing of our properties).
inline Indents indents(const QTextBlockFormat &format)
{
    Indents in;
    if (format.hasProperty(FirstIndentTwips) || format.hasProperty(OffsetTwips) ||
        format.hasProperty(RightIndentTwips)) {
        in.firstTwips = format.intProperty(FirstIndentTwips);
        in.offsetTwips = format.intProperty(OffsetTwips);
        in.rightTwips = format.intProperty(RightIndentTwips);
        return in;
    }
    const int left = int(std::lround(format.leftMargin() * TwipsPerPixel));
    const int indent = int(std::lround(format.textIndent() * TwipsPerPixel));
    in.offsetTwips = -indent;
    in.firstTwips = left + indent;
    in.rightTwips = int(std::lround(format.rightMargin() * TwipsPerPixel));
    return in;
}

// A list item keeps its first line at the left margin: Qt draws the bullet in front of the first
// line, so the hanging offset is the room the bullet gets.
inline void setIndents(QTextBlockFormat &format, const Indents &in, bool listItem)
{
    if (in == Indents{}) {
        format.clearProperty(FirstIndentTwips);
        format.clearProperty(OffsetTwips);
        format.clearProperty(RightIndentTwips);
        format.clearProperty(QTextFormat::BlockLeftMargin);
        format.clearProperty(QTextFormat::TextIndent);
        format.clearProperty(QTextFormat::BlockRightMargin);
        return;
    }
    format.setProperty(FirstIndentTwips, in.firstTwips);
    format.setProperty(OffsetTwips, in.offsetTwips);
    format.setProperty(RightIndentTwips, in.rightTwips);
    const double left = (double(in.firstTwips) + in.offsetTwips) / TwipsPerPixel;
    format.setLeftMargin(std::max(0.0, left));
    format.setTextIndent(listItem ? 0.0 : -in.offsetTwips / TwipsPerPixel);
    format.setRightMargin(std::max(0.0, in.rightTwips / TwipsPerPixel));
}

// The family the text names itself; empty when it follows the document's default font.
inline QString explicitFamily(const QTextCharFormat &format)
{
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.property(QTextFormat::FontFamily).toString();
}

inline bool hasExplicitFamily(const QTextCharFormat &format)
{
    return !explicitFamily(format).isEmpty();
}

inline bool hasExplicitUnderline(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::TextUnderlineStyle) ||
           format.hasProperty(QTextFormat::FontUnderline);
}

// Qt wraps a word wider than the line by first looking for a word boundary up to the word's end,
// on every line again, so a paragraph that is one enormous word (a hostile file, binary data
// loaded as text) costs the square of its length: minutes for 2 MB. Such a paragraph is loaded
// with non-breakable lines and costs what its length costs. Words this long are nothing a person
// reads; every other paragraph wraps as always.
inline constexpr qsizetype LongestWrappedWord = 8192;

inline bool hasUnwrappableWord(QStringView text)
{
    if (text.size() <= LongestWrappedWord)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - from > LongestWrappedWord)
            return true;
        from = at;
    }
    return text.size() - from > LongestWrappedWord;
}

// The colour of text without a colour of its own. The editor paints such text with its palette,
// which a document does not carry, so the document holds the colour too: a copy of it is written
// to a file with the look it has on screen. Invalid when nobody set one.
inline constexpr char DefaultColourProperty[] = "hnDefaultColour";

inline QColor defaultColour(const QTextDocument &doc)
{
    return doc.property(DefaultColourProperty).value<QColor>();
}

inline void setDefaultColour(QTextDocument &doc, const QColor &colour)
{
    doc.setProperty(DefaultColourProperty, colour);
}

// What text without a format of its own shows, from one document to another (clone() copies
// only the font).
inline void copyDefaults(const QTextDocument &from, QTextDocument &to)
{
    to.setDefaultFont(from.defaultFont());
    setDefaultColour(to, defaultColour(from));
}

} // namespace RichText
