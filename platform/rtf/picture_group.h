#pragma once

#include "platform/rtf/lexer.h"
#include "platform/text/text_picture.h"

#include <QByteArray>
#include <QSizeF>

// A {\pict} group read whole: its kind, size and data, and its markup as it stands, which a
// picture of a kind not drawn is written back as.
namespace RtfReader {

struct PictureGroup
{
    TextPicture::Kind kind = TextPicture::Kind::Other;
    bool metafile = false; // \picw and \pich in hundredths of a millimetre, not pixels
    int picw = 0;
    int pich = 0;
    int goalw = 0;
    int goalh = 0;
    int scalex = 100;
    int scaley = 100;
    QByteArray data;     // from the hex digits or \bin
    QByteArray markup;   // the whole group, braces included
    bool closed = false; // false when the input ended inside it

    // The group after its "\pict", up to and with its closing brace.
    static PictureGroup read(Input &in);

    // In pixels, from the picture's own size when the file gives none; empty when neither says.
    QSizeF size() const;

private:
    void word(const Word &w);
};

} // namespace RtfReader
