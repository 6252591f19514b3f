#pragma once

#include "platform/text/char_attributes.h"
#include "platform/text/para_attributes.h"

#include <QColor>
#include <QTextEdit>

#include <functional>

namespace RichText {
struct Indents;
}

// The note editor's control: a QTextEdit that speaks the vocabulary of a classic rich-edit control.
// Offsets are plain-text positions (paragraph marks count one character); lines are paragraphs
// of the document unless a name says "laid out".
class RichEdit : public QTextEdit
{
    Q_OBJECT
public:
    // The attribute types live outside the widget, so that what only stores a font needs no
    // widgets; call sites keep spelling them as the editor's.
    using CharAttributes = ::CharAttributes;
    using ParaAttributes = ::ParaAttributes;
    using Alignment = ParaAttributes::Alignment;
    using Numbering = ParaAttributes::Numbering;
    enum class ScrollBars
    {
        None,
        Vertical,
        Horizontal,
        Both
    };

    explicit RichEdit(QWidget *parent = nullptr);

    // Whole content as RTF. load throws AppError("Failed to Load Stream") when the bytes are
    // neither RTF nor text; text that is not RTF loads as plain text.
    // Every byte sequence is one or the other (Windows-1252 gives each byte a character), so a
    // load fails only when memory runs out; a file that cannot be read is the caller's error.
    void loadFromBytes(const QByteArray &data);
    QByteArray saveToRtf() const;

    // Document lines (paragraphs), without paragraph marks.
    int lineCount() const;
    QString line(int index) const;
    void deleteLine(int index);
    void appendLine(const QString &text); // a new last paragraph, formatted like the one before
    QString text() const;                 // paragraphs joined by "\r\n", as the control reports

    // Lines as laid out at the current width (a wrapped paragraph gives several).
    QStringList layoutLines() const;

    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);

    CharAttributes selAttributes() const; // the attributes at the start of the selection
    void setSelAttributes(const CharAttributes &attributes);
    // Gives every run of the selection (or the caret's format, with no selection) the format
    // that change makes of its own, in one undo step.
    void changeSelFormats(const std::function<QTextCharFormat(const QTextCharFormat &)> &change);
    // The format that text without a format of its own shows, and that typed text takes.
    CharAttributes defAttributes() const;
    void setDefAttributes(const CharAttributes &attributes);

    ParaAttributes paraAttributes() const; // of the paragraph at the selection start
    void setAlignment(Alignment alignment);
    // None also sets the hanging offset to 0; Bullet raises it to 10 points when it is smaller.
    void setNumbering(Numbering numbering);
    void setFirstIndent(int points);
    void setLeftIndent(int points);
    void setRightIndent(int points);

    bool wordWrap() const;
    void setWordWrap(bool on);
    void setScrollBars(ScrollBars bars);
    void setBackgroundColor(const QColor &color);

    // Selection stays visible while the control has no focus.
    void setHideSelection(bool hide);
    bool hideSelection() const { return m_hideSelection; }

    // Files larger than this are not taken in as pictures.
    static constexpr qint64 MaxPictureFile = 64 * 1024 * 1024;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Pictures pasted or dropped, as images or as picture files, become part of the note.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // A selection with pictures is copied as RTF as well, which keeps them from one note to
    // another and into word processors; HTML alone would only name them.
    QMimeData *createMimeDataFromSelection() const override;

private:
    void replaceContent(const std::function<void(QTextDocument *)> &fill);
    CharAttributes attributesOf(const QTextCharFormat &format) const;
    void changeIndents(const std::function<void(RichText::Indents &)> &change);
    void applySelectionPalette();
    // After a picture the cursor would type with the picture's format.
    void dropPictureFormat(const QTextCharFormat &format);
    // The picture files among the URLs, empty unless every URL is one.
    static QStringList pictureFiles(const QMimeData *source);

    bool m_hideSelection = true;
    bool m_wordWrap = false;
};
