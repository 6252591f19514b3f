#include "platform/text/text_decoding.h"

#include <QByteArray>
#include <QMutex>
#include <QStringDecoder>

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace TextDecoding {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five bytes Windows leaves undefined map to the C1
// controls of the same value, as MultiByteToWideChar does.
constexpr char16_t Cp1252Controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

using HighHalf = std::array<char16_t, 128>;

constexpr HighHalf makeCp1252()
{
    HighHalf t{};
    for (int i = 0; i < 32; ++i)
        t[i] = Cp1252Controls[i];
    for (int i = 32; i < 128; ++i)
        t[i] = char16_t(0x80 + i);
    return t;
}

constexpr HighHalf Cp1252 = makeCp1252();

// Symbol fonts put their glyphs at U+F000 + byte; the bullet is the one character notes need,
// and it must read as a real bullet in any font.
HighHalf makeSymbol()
{
    HighHalf t{};
    for (int i = 0; i < 128; ++i)
        t[i] = char16_t(0xF080 + i);
    t[0xB7 - 0x80] = 0x2022;
    return t;
}

// clang-format off
const char *codecName(int codePage, QByteArray &buffer)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 10000: return "macintosh";
    case 10001: return "Shift_JIS"; // the Mac's Japanese is Shift_JIS plus a few symbols
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurope";
    case 10081: return "x-mac-turkish";
    case 1361: return "johab";
    case 20127: return "US-ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: break;
    }
    buffer = "windows-" + QByteArray::number(codePage);
    return buffer.constData();
}
// clang-format on

// The code pages RTF writers name. Others read as Windows-1252: a file must not make us open a
// converter, or keep a table, for every number it can spell.
// clang-format off
bool isKnown(int codePage)
{
    switch (codePage) {
    case 437: case 708: case 720: case 737: case 775: case 850: case 852: case 855: case 857:
    case 860: case 861: case 862: case 863: case 864: case 865: case 866: case 869: case 874:
    case 932: case 936: case 949: case 950: case 1361:
    case 10000: case 10001: case 10006: case 10007: case 10029: case 10081:
    case 20127: case 28591: case 65001:
        return true;
    default:
        return codePage >= 1250 && codePage <= 1258;
    }
}
// clang-format on

} // namespace

QStringDecoder decoder(int codePage)
{
    if (!isKnown(codePage))
        return QStringDecoder();
    QByteArray buffer;
    QStringDecoder d(codecName(codePage, buffer), QStringDecoder::Flag::Stateless);
    if (!d.isValid()) {
        buffer = "cp" + QByteArray::number(codePage);
        d = QStringDecoder(buffer.constData(), QStringDecoder::Flag::Stateless);
    }
    return d;
}

namespace {

struct CodePageTables
{
    QMutex mutex;
    std::map<int, std::unique_ptr<HighHalf>> tables;
};

CodePageTables &codePageTables()
{
    static CodePageTables tables;
    return tables;
}

std::unique_ptr<HighHalf> buildTable(int codePage)
{
    if (codePage == SymbolCodePage)
        return std::make_unique<HighHalf>(makeSymbol());
    QStringDecoder d = decoder(codePage);
    if (!d.isValid())
        return nullptr;
    auto table = std::make_unique<HighHalf>();
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = char(b);
        const QString s = d(QByteArrayView(&byte, 1));
        (*table)[b - 0x80] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
    }
    return table;
}

} // namespace

bool isDoubleByte(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
        return true;
    default:
        return false;
    }
}

bool isLeadByte(int codePage, unsigned char b)
{
    if (codePage == 932 || codePage == 10001)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return isDoubleByte(codePage) && b >= 0x81 && b <= 0xFE;
}

const char16_t *highHalfTable(int codePage)
{
    if (codePage == Windows1252)
        return Cp1252.data();
    if (isDoubleByte(codePage) || codePage == 65001)
        return nullptr;
    if (!isKnown(codePage) && codePage != SymbolCodePage)
        return Cp1252.data();
    CodePageTables &cache = codePageTables();
    QMutexLocker lock(&cache.mutex);
    auto it = cache.tables.find(codePage);
    if (it == cache.tables.end())
        it = cache.tables.emplace(codePage, buildTable(codePage)).first;
    return it->second ? it->second->data() : Cp1252.data();
}

QString decode(QStringDecoder &d, QByteArrayView bytes)
{
    if (!d.isValid()) {
        QString s;
        s.reserve(bytes.size());
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            s.append(QChar(b < 0x80 ? char16_t(b) : Cp1252[b - 0x80]));
        }
        return s;
    }
    return d(bytes);
}

// clang-format off
int codePageOfCharset(int charset, int ansiCodePage)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return SymbolCodePage;
    case 77: return 10000;
    case 78: return 10001;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178:
    case 179:
    case 180: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return ansiCodePage;
    }
}
// clang-format on

int windows1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (Cp1252Controls[i] == ch && ch > 0xFF)
            return 0x80 + i;
    }
    return -1;
}

bool isUtf8(QByteArrayView data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(data);
    return !utf8.hasError();
}

namespace {

// Text with a byte order mark of UTF-16 or UTF-32 says what it is; without one it is taken for
// UTF-8 or Windows-1252, as every byte sequence is one of those.
std::optional<QStringConverter::Encoding> markedEncoding(QByteArrayView data)
{
    if (data.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return QStringConverter::Utf32LE;
    if (data.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return QStringConverter::Utf32BE;
    if (data.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (data.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString plainText(QByteArrayView data)
{
    if (const auto encoding = markedEncoding(data)) {
        // The mark goes; a character cut off at the end becomes U+FFFD.
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        return decoder.decode(data);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    text.resize(data.size());
    QChar *out = text.data();
    for (char c : data) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : Cp1252[b - 0x80]);
    }
    return text;
}

QString plainDocumentText(QByteArrayView data)
{
    const QString text = plainText(data);
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out.append(u'\n');
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace TextDecoding
