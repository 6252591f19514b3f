/*
 * Walks RTF bytes and turns them into calls on a Builder for text, character state, pictures and
 * paragraph ends. run() picks a handler by the class of the next byte, and control words go
 * through word() to destination() or bodyWord(). The state of the current group is m_cur and that
 * of the enclosing ones is on m_stack, so a closing brace brings back what its opening brace
 * saved. Decoded characters come back from m_sink through sinkText(), which files them by
 * destination, while plain runs in the body go straight to the builder. Pending characters must
 * therefore be flushed before the state under them changes.
 */
#pragma once

#include "platform/rtf/header_tables.h"
#include "platform/rtf/keyword_table.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/picture_group.h"
#include "platform/rtf/reader_state.h"
#include "platform/rtf/text_sink.h"
#include "platform/text/text_decoding.h"

#include <QByteArrayView>

#include <algorithm>
#include <string_view>
#include <vector>

// The reader loop for any builder, the document's (reader.cpp) or one that only counts
// (scan.cpp): each is made in a file of its own, so that the program links only the one it uses.
namespace RtfReader {

// Tokens in, group state on an explicit stack, text to the builder.
template <class Builder> class Parser
{
public:
    // The bytes are read in place, so data must outlive run(). The builder is handed the tables'
    // font and colour lists, which works because m_tables is declared, and so constructed, before
    // m_builder. The sink's callback holds this, so a copied or moved parser would still call the
    // old one.
    Parser(QByteArrayView data, typename Builder::Target target)
        : m_in{reinterpret_cast<const unsigned char *>(data.data()),
               reinterpret_cast<const unsigned char *>(data.data()) + data.size()},
          m_builder(target, m_tables.fonts(), m_tables.colours()),
          m_sink([this](char16_t c) { sinkText(c); })
    {
        m_stack.reserve(64);
        // The table starts as nullptr and has to match the code page before the first byte is
        // decoded.
        m_cur.table = TextDecoding::highHalfTable(m_cur.codePage);
    }

    // The closing brace of the \rtf group sets m_done, so bytes after it are not read. Input that
    // ends before that brace is finished here instead.
    void run()
    {
        while (m_in.p < m_in.end && !m_done) {
            switch (Classes[*m_in.p]) {
            case Text:
                text();
                break;
            case Backslash:
                ++m_in.p;
                control();
                break;
            case Open:
                ++m_in.p;
                openGroup();
                break;
            case Close:
                ++m_in.p;
                closeGroup();
                break;
            case Ignored:
                ++m_in.p;
                break;
            case High:
                if (m_ignorableNext)
                    skipGroup();
                else
                    byte(*m_in.p++);
                break;
            }
        }
        if (!m_done)
            finish();
    }

private:
    // -- tokens

    void text()
    {
        if (m_ignorableNext) {
            skipGroup();
            return;
        }
        // The sink waits for the second byte of a character, and that byte may look like plain
        // text. One byte goes through the decoder, then the loop classifies the next afresh.
        if (m_sink.trailPending()) {
            byte(*m_in.p++);
            return;
        }
        const unsigned char *s = m_in.p;
        while (m_in.p < m_in.end && Classes[*m_in.p] == Text)
            ++m_in.p;
        qsizetype n = m_in.p - s;
        if (m_skipChars > 0) {
            const qsizetype k = std::min<qsizetype>(n, m_skipChars);
            m_skipChars -= int(k);
            s += k;
            n -= k;
            if (n == 0)
                return;
        }
        m_sink.flushPending();
        m_sink.flushSurrogate();
        // This path goes around sinkText(), so the hidden test, the state sync and the reset of
        // m_afterCell are repeated here and must stay in step with it.
        if (m_cur.dest == Dest::Body) {
            if (m_cur.chr.hidden)
                return;
            syncCharState();
            m_builder.append(s, n);
            m_afterCell = false;
            return;
        }
        for (qsizetype i = 0; i < n; ++i)
            m_sink.character(char16_t(s[i]));
    }

    void control()
    {
        if (m_in.p >= m_in.end)
            return;
        const unsigned char c = *m_in.p;
        if (isAlpha(c)) {
            word(m_in.readWord());
            return;
        }
        ++m_in.p;
        // Only a flag is set. The next word decides whether the group is read, and anything else
        // that follows drops the group.
        if (c == '*') {
            m_ignorableNext = true;
            return;
        }
        if (m_ignorableNext) {
            skipGroup(); // "\*" names no destination; an escaped brace is not a group's end
            return;
        }
        if (c == '\'') {
            hexByte();
            return;
        }
        // An escaped symbol counts as one fallback character, whatever it stands for.
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            m_sink.character(c);
            break;
        case '~':
            m_sink.character(0x00A0);
            break;
        case '-':
            m_sink.character(0x00AD);
            break;
        case '_':
            m_sink.character(0x2011);
            break;
        case '\t':
            m_sink.character(u'\t');
            break;
        // A backslash before a line break means the same as \par.
        case '\r':
        case '\n':
            if (m_cur.dest == Dest::Body)
                paragraph();
            break;
        default:
            break;
        }
    }

    // Two characters follow \' whatever they are, as Word and LibreOffice read them: "\'zz" is
    // dropped whole. Only a brace or a backslash ends it early, since they are markup.
    void hexByte()
    {
        int value = 0;
        int digits = 0;
        bool valid = true;
        for (int taken = 0; taken < 2 && m_in.p < m_in.end; ++taken) {
            const unsigned char c = *m_in.p;
            // The byte is left unread, so the main loop still sees the markup.
            if (c == '{' || c == '}' || c == '\\')
                break;
            const int h = hexValue(c);
            valid = valid && h >= 0;
            // For "\'e9" this gives 14 * 16 + 9 = 233. A character that is no hex digit counts as
            // 0 here and clears valid, so the result is not used.
            value = value * 16 + std::max(h, 0);
            ++digits;
            ++m_in.p;
        }
        // The escape counts as one fallback character even when its digits are bad.
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (digits == 2 && valid)
            byte(static_cast<unsigned char>(value));
    }

    void byte(unsigned char b)
    {
        // Fallback is counted in bytes here, so a two-byte character written raw uses up two.
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        m_sink.byte(b, m_cur.codePage, m_cur.table);
    }

    ListItem listItem() const
    {
        ListItem item = m_tables.listItem(m_cur.para, m_builder.hasMarker(), m_builder.marker());
        // Word gives every item its \listtext; a paragraph of a list without one belongs to the
        // item before it.
        if (m_cur.para.ls > 0 && m_sawListText && !m_builder.hasMarker() &&
            item.kind != ListKind::None)
            item.kind = ListKind::Continued;
        return item;
    }

    // Called back by m_sink. The character goes where m_cur.dest points at that moment, and
    // destinations without a case, such as the list tables, drop it.
    void sinkText(char16_t c)
    {
        // Characters the document would read as structure, and controls, are not text.
        if ((c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC ||
            c == 0xFEFF) {
            return;
        }
        switch (m_cur.dest) {
        case Dest::Body:
            if (m_cur.chr.hidden)
                return;
            syncCharState();
            m_builder.append(c);
            m_afterCell = false;
            break;
        case Dest::FontTable:
            m_tables.fontNameCharacter(c);
            break;
        case Dest::ColorTable:
            m_tables.colourTableCharacter(c);
            break;
        case Dest::ListMarker:
            // Further characters are dropped, so a marker holds at most MaxMarkerLength of them.
            if (m_marker.size() < MaxMarkerLength)
                m_marker.append(QChar(c));
            break;
        case Dest::Footnote:
            // Tabs and line breaks become spaces, since the note ends up inside a line of its
            // paragraph.
            if (!m_cur.chr.hidden)
                m_footnote.append(c == u'\t' || c == 0x2028 ? QChar(u' ') : QChar(c));
            break;
        default:
            break;
        }
    }

    // State is sent only when text is about to be added, so a run of formatting words costs the
    // builder one call. Whatever changes m_cur.chr or the defaults has to set m_charDirty.
    void syncCharState()
    {
        if (m_charDirty) {
            m_builder.setCharState(resolved(m_cur.chr));
            m_charDirty = false;
        }
    }

    // The document's default font and size in place of "none".
    CharState resolved(CharState c) const
    {
        if (c.font < 0)
            c.font = m_tables.slotOf(m_defaultFont);
        if (c.halfPoints == 0)
            c.halfPoints = m_defaultHalfPoints;
        return c;
    }

    // -- groups

    void openGroup()
    {
        m_sink.flushPending();
        m_skipChars = 0;
        if (m_ignorableNext) {
            // "{\*{" names no destination: the group is of no use to us.
            --m_in.p;
            // The brace is stepped back over so that skipGroup() counts it. Depth then goes from 1
            // to 2, and the skip ends with the outer group.
            skipGroup();
            return;
        }
        // Cleared before the push, so that neither the saved state nor the new group carries the
        // flag.
        const bool skipAnsiCopy = m_cur.uprSkipNext;
        m_cur.uprSkipNext = false;
        // Deeper groups are only counted. They share m_cur with the group around them, so their
        // changes are not undone when they close.
        if (m_stack.size() >= MaxDepth) {
            ++m_overflow;
        } else {
            m_stack.push_back(m_cur);
        }
        // If the Unicode copy comes first there is no ANSI copy to drop, and the group is read.
        if (skipAnsiCopy && !m_in.startsWith("\\*\\ud"))
            skipGroup();
    }

    void closeGroup()
    {
        // Flushed before the state is restored, so that waiting characters go to the group they
        // were written in.
        m_sink.flushPending();
        m_skipChars = 0;
        m_ignorableNext = false;
        // The uncounted levels are the innermost, so they close first. With 258 groups open, the
        // stack holds 256 and the first two closing braces only lower m_overflow.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return; // a stray "}" outside every group
        // For a file that starts with "{\rtf1" both numbers are 1 at the last brace. The state is
        // not popped, because finish() still needs the last paragraph's properties.
        if (m_rootDepth == int(m_stack.size())) {
            finish();
            return;
        }
        const State closed = m_cur;
        m_cur = m_stack.back();
        m_stack.pop_back();
        m_charDirty = true;
        // A group inside a destination inherits it. Closing one font's entry must not end the font
        // table, so the steps below run only when the destination itself is left.
        if (closed.dest == m_cur.dest)
            return;
        switch (closed.dest) {
        case Dest::FontTable:
            m_tables.endFontTable();
            // The restored state was saved before the table was read, so its code page may not be
            // that of its font.
            refreshCodePage();
            break;
        case Dest::ColorTable:
            m_tables.endColourTable();
            break;
        case Dest::Pn:
            // The numbering words stand in a group of their own but describe the paragraph around
            // it, so they are carried over before the inner state is lost.
            m_cur.para.pn = closed.para.pn;
            m_cur.para.pnStart = closed.para.pnStart;
            break;
        case Dest::ListMarker:
            m_builder.markListItem(m_marker);
            break;
        case Dest::Footnote:
            // simplified() trims the note and collapses its blanks, so " see  below " becomes "
            // [see below]". An empty note leaves no brackets. Notes pile up until the paragraph
            // ends.
            if (const QString note = m_footnote.simplified(); !note.isEmpty())
                m_footnotes += QStringLiteral(" [") + note + QLatin1Char(']');
            m_footnote.clear();
            break;
        default:
            break;
        }
    }

    // Consumes the rest of the current group, minding \bin so that binary data cannot close it.
    void skipGroup()
    {
        m_ignorableNext = false;
        m_sink.flushPending();
        // The group's opening brace is already behind the cursor.
        int depth = 1;
        while (m_in.p < m_in.end) {
            const unsigned char c = *m_in.p++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    break;
            } else if (c == '\\' && m_in.p < m_in.end) {
                if (isAlpha(*m_in.p)) {
                    const Word w = m_in.readWord();
                    if (w.name == "bin")
                        m_in.skipBinary(w);
                } else {
                    // The escaped character is passed over with its backslash, so "\}" does not
                    // lower depth.
                    ++m_in.p;
                }
            }
        }
        if (m_overflow == 0)
            m_cur.dest = Dest::Skip; // the state goes with the group; past the cap none was saved
        // The closing brace was consumed above, so the state is popped here. When the skipped
        // group is the \rtf group itself, this ends the document.
        closeGroup();
    }

    // -- control words

    void word(const Word &w)
    {
        const Keyword *k = w.name.empty() ? nullptr : m_keywords.find(w.name);
        const Kw kw = k ? k->kw : Kw::Unknown;
        if (m_ignorableNext) {
            m_ignorableNext = false;
            // After "\*" only these words are followed. With any other word, known to the table or
            // not, the whole group is dropped.
            if (kw != Kw::Pn && kw != Kw::Listtable && kw != Kw::Listoverridetable &&
                kw != Kw::Ud && kw != Kw::Defchp && kw != Kw::Shppict) {
                skipGroup();
                return;
            }
        }
        // Handled before the fallback count, because the raw bytes have to be jumped over even
        // when the word is itself fallback. It counts as one character, data included.
        if (kw == Kw::Bin) {
            m_in.skipBinary(w);
            if (m_skipChars > 0)
                --m_skipChars;
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (kw == Kw::Unknown)
            return;
        if (m_cur.dest == Dest::FontTable && (kw == Kw::Par || kw == Kw::Pard)) {
            // A font table that never closed: the text has begun.
            m_tables.finishFontEntry();
            m_cur.dest = Dest::Body;
            refreshCodePage();
        }
        if (kw != Kw::U)
            m_sink.flushPending();
        if (kw != Kw::U && kw != Kw::Uc)
            m_sink.flushSurrogate();
        if (isDestination(kw)) {
            destination(kw);
            return;
        }
        // The destination sees the word first, then bodyWord() sees it too. A \fs in \defchp thus
        // also changes the group's own size, which is undone when the group closes.
        switch (m_cur.dest) {
        case Dest::FontTable:
            // A result other than 0 is the code page for the font's name, so it is set before the
            // name's bytes arrive.
            if (const int codePage = m_tables.fontTableWord(kw, w.param, m_ansiCodePage))
                setCodePage(codePage);
            break;
        case Dest::ColorTable:
            m_tables.colourTableWord(kw, w.param);
            break;
        case Dest::ListTable:
        case Dest::ListOverrideTable:
            m_tables.listTableWord(kw, w.param, m_cur.dest == Dest::ListTable);
            break;
        case Dest::Pn:
            applyNumberingWord(kw, w.param, m_cur.para);
            break;
        case Dest::DefaultChar:
            if (kw == Kw::Fs && w.hasParam) {
                m_defaultHalfPoints = clampInt(w.param, 2, MaxHalfPoints);
                // Text without a size of its own now resolves to another one, though m_cur.chr has
                // not changed.
                m_charDirty = true;
            }
            break;
        default:
            break;
        }
        bodyWord(kw, w, k);
    }

    void destination(Kw kw)
    {
        // Past the depth cap no state is saved, so a destination could not be left again.
        if (m_overflow > 0 && kw != Kw::Ud && kw != Kw::Rtf) {
            skipGroup();
            return;
        }
        switch (kw) {
        case Kw::Rtf:
            // Only the first \rtf inside a group sets the root; a nested one changes nothing.
            if (m_rootDepth < 0 && !m_stack.empty() && m_overflow == 0)
                m_rootDepth = int(m_stack.size());
            break;
        case Kw::Fonttbl:
            m_cur.dest = Dest::FontTable;
            m_tables.beginFontTable();
            break;
        case Kw::Colortbl:
            m_cur.dest = Dest::ColorTable;
            m_tables.beginColourTable();
            break;
        case Kw::Pn:
            m_cur.dest = Dest::Pn;
            // A bullet is assumed until a word in the group names a numbering.
            m_cur.para.pn = ListKind::Bullet;
            break;
        case Kw::Pntext:
        case Kw::Listtext:
            m_sawListText = m_sawListText || kw == Kw::Listtext;
            m_cur.dest = Dest::ListMarker;
            m_marker.clear();
            break;
        case Kw::Listtable:
            m_cur.dest = Dest::ListTable;
            break;
        case Kw::Listoverridetable:
            m_cur.dest = Dest::ListOverrideTable;
            break;
        case Kw::Defchp:
            m_cur.dest = Dest::DefaultChar;
            break;
        case Kw::Footnote:
            // A note inside another note, or in a table, is dropped with its group.
            if (m_cur.dest == Dest::Body) {
                m_cur.dest = Dest::Footnote;
                m_footnote.clear();
            } else {
                skipGroup();
            }
            break;
        case Kw::Upr:
            m_cur.uprSkipNext = true;
            break;
        case Kw::Pict:
            picture();
            break;
        case Kw::Shppict:
            break; // Word's picture: its \pict is read where it stands
        case Kw::Skip:
            skipGroup();
            break;
        default:
            break;
        }
    }

    // -- pictures

    // The whole {\pict} group, after its word; the picture goes where the group stood.
    void picture()
    {
        m_sink.flushPending();
        const PictureGroup pict = PictureGroup::read(m_in);
        // Past the depth cap the group is still read, to get beyond it, but the picture is not
        // shown.
        const bool wanted = m_overflow == 0;
        if (wanted)
            m_cur.dest = Dest::Skip;
        // read() has consumed the closing brace. Once the state is popped, the test below looks at
        // the group around the picture. If the input ended inside the picture, the destination
        // stays Skip and nothing is added.
        if (pict.closed)
            closeGroup();
        if (!wanted || m_cur.dest != Dest::Body || m_cur.chr.hidden)
            return;
        m_builder.appendPicture(pict);
        m_afterCell = false;
    }

    void bodyWord(Kw kw, const Word &w, const Keyword *k)
    {
        if (applyFormattingWord(kw, w.param, w.hasParam, m_cur)) {
            m_charDirty = true;
            return;
        }
        CharState &c = m_cur.chr;
        ParaState &para = m_cur.para;
        switch (kw) {
        case Kw::Ansi:
            setAnsiCodePage(TextDecoding::Windows1252);
            break;
        case Kw::Mac:
            setAnsiCodePage(10000);
            break;
        case Kw::Pc:
            setAnsiCodePage(437);
            break;
        case Kw::Pca:
            setAnsiCodePage(850);
            break;
        case Kw::Ansicpg:
            // A missing or zero parameter falls back to Windows-1252.
            setAnsiCodePage(w.param > 0 ? w.param : TextDecoding::Windows1252);
            break;
        case Kw::Deff:
            // Kept as the file's own font number and looked up at each use, so \deff may come
            // before the font table.
            m_defaultFont = w.param;
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::Uc:
            m_cur.uc = clampInt(w.param, 0, MaxUnicodeSkip);
            break;
        case Kw::U:
            if (m_cur.dest == Dest::FontTable || m_cur.dest == Dest::Body ||
                m_cur.dest == Dest::ListMarker || m_cur.dest == Dest::Footnote) {
                m_sink.unicode(w.param);
            }
            m_skipChars = m_cur.uc;
            break;
        case Kw::Plain:
            // This also ends hidden text, as hidden is part of the character state.
            c = CharState{};
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::F:
            // In the font table \f numbers an entry, and fontTableWord() has already had it.
            if (m_cur.dest == Dest::FontTable)
                break;
            c.font = m_tables.slotOf(w.param);
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::Cf:
            // An index the colour table lacks becomes 0, the automatic colour.
            c.color = m_tables.hasColour(w.param) ? w.param : 0;
            m_charDirty = true;
            break;
        case Kw::Ls:
            if (m_cur.dest == Dest::Body)
                para.ls = w.param;
            break;
        case Kw::Par:
            if (m_cur.dest == Dest::Body)
                paragraph();
            else if (m_cur.dest == Dest::Footnote)
                m_footnote.append(u' ');
            break;
        case Kw::Break:
            // A page or section break after a paragraph mark adds no paragraph of its own.
            if (m_cur.dest == Dest::Body && m_builder.hasContent())
                paragraph();
            break;
        case Kw::FontFamily:
            // A font entry strayed out of its table: its name is not text.
            if (m_cur.dest == Dest::Body && m_rootDepth >= 0 && int(m_stack.size()) > m_rootDepth) {
                // Done only in groups below the root, since at the root's own level it would drop
                // the rest of the document.
                skipGroup();
            }
            break;
        case Kw::Line:
            m_sink.character(0x2028);
            break;
        case Kw::Tab:
            m_sink.character(u'\t');
            break;
        case Kw::Cell:
            m_sink.character(u'\t');
            // Set after the tab is sent, because sinkText() clears the flag for each character it
            // adds.
            m_afterCell = m_cur.dest == Dest::Body;
            break;
        case Kw::Row:
            if (m_cur.dest == Dest::Body) {
                // The last cell's tab separates nothing: "a\cell b\cell\row" has built "a", tab,
                // "b", tab, and the final tab goes. Text added after the cell clears the flag, and
                // a tab at its end is kept.
                if (m_afterCell && m_builder.endsWithTab())
                    m_builder.chopLast();
                paragraph();
            }
            break;
        case Kw::Char:
            m_sink.character(k->ch);
            break;
        default:
            break;
        }
    }

    // -- code pages

    void setAnsiCodePage(int codePage)
    {
        m_ansiCodePage = codePage;
        refreshCodePage();
    }

    // The number and its table are set together, because the sink gets both with each byte.
    void setCodePage(int codePage)
    {
        m_cur.codePage = codePage;
        m_cur.table = TextDecoding::highHalfTable(codePage);
    }

    void refreshCodePage()
    {
        // Within the font table each entry sets its own code page, which must not be replaced by
        // the current font's.
        if (m_cur.dest == Dest::FontTable)
            return;
        const int slot = m_cur.chr.font >= 0 ? m_cur.chr.font : m_tables.slotOf(m_defaultFont);
        setCodePage(m_tables.codePageOfSlot(slot, m_ansiCodePage));
    }

    // -- paragraphs

    void paragraph()
    {
        // Waiting characters and footnotes belong to this paragraph, so they go in before it is
        // ended.
        m_sink.flushPending();
        m_sink.flushSurrogate();
        appendFootnotes();
        m_builder.endParagraph(m_cur.para, listItem(), resolved(m_cur.chr));
        m_afterCell = false;
    }

    void appendFootnotes()
    {
        if (m_footnotes.isEmpty())
            return;
        m_charDirty = true;
        syncCharState();
        // Sent straight to the builder, past the hidden test in sinkText(), so notes are kept even
        // when the paragraph ends in hidden text.
        for (const QChar c : std::as_const(m_footnotes))
            m_builder.append(c.unicode());
        m_footnotes.clear();
    }

    // Ends a last paragraph that has no \par. After a final \par there is no content and at least
    // one block, so no empty paragraph is added.
    void finish()
    {
        m_sink.flushPending();
        m_sink.flushSurrogate();
        appendFootnotes();
        // A file without text still says how typing in it looks.
        if (m_builder.hasContent() || m_builder.blockCount() == 0)
            m_builder.endParagraph(m_cur.para, listItem(), resolved(m_cur.chr));
        m_done = true;
    }

    Input m_in;
    const KeywordTable &m_keywords = KeywordTable::instance();
    HeaderTables m_tables;
    Builder m_builder;
    TextSink m_sink;

    State m_cur;
    std::vector<State> m_stack;
    // Groups open beyond MaxDepth, for which no state was saved.
    int m_overflow = 0;
    // Stack size inside the \rtf group, or -1 before that word is met.
    int m_rootDepth = -1;
    bool m_done = false;
    bool m_ignorableNext = false;
    bool m_charDirty = true;
    bool m_afterCell = false;
    bool m_sawListText = false;
    int m_skipChars = 0;

    int m_ansiCodePage = TextDecoding::Windows1252;
    int m_defaultFont = -1;
    // In half-points, so 24 is 12 pt.
    int m_defaultHalfPoints = 24;
    QString m_marker;
    QString m_footnote;  // the text of the footnote being read
    QString m_footnotes; // those of the paragraph so far, in brackets
};

// What comes before the header (a byte order mark, blanks, mail or clipboard litter) is not part
// of the document; a fragment without a header is read from its start.
inline QByteArrayView fromHeader(QByteArrayView data)
{
    // The header counts only if it lies whole within the first 4096 bytes. Neither -1 for not
    // found nor 0 cuts anything off.
    const qsizetype header = data.first(std::min<qsizetype>(data.size(), 4096)).indexOf("{\\rtf");
    return header > 0 ? data.sliced(header) : data;
}

} // namespace RtfReader
