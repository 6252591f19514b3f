/*
 * Runs parseInt over a table of texts and expects either an int or no value. Each row also picks
 * which hexadecimal prefix counts, 0x or $, so the same text can be a number under one and refused
 * under the other. The parameterised test turns each row into a test of its own, and a separate
 * test feeds decimal output of QString::number back through both prefixes.
 */
#include "platform/text/int_parse.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char *name;
    const char16_t *text;
    HexPrefix prefix;
    std::optional<int> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ParseCase. Without it a failing row is printed as raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseIntTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseIntTest, readsTheTextAsTheStoresWriteIt)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(parseInt(QStringView(c.text), c.prefix), c.expected)
        << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

constexpr auto X = HexPrefix::ZeroX;
constexpr auto D = HexPrefix::Dollar;
constexpr std::optional<int> none = std::nullopt;

// Decimal texts are held to the int range, while hexadecimal ones may fill all 32 bits and are
// then read as signed. So $80000000 gives -2147483648, and -$FFFFFFFF first gives -1 and then,
// negated, 1. The value decides and not the digit count: sixteen digits ending in 1 still give 1.
const ParseCase cases[] = {
    // Settings values.
    {"zeroXHex", u"0x20", X, 32},
    {"upperZeroXHex", u"0X1f", X, 31},
    {"leadingSpace", u" 7", X, 7},
    {"trailingSpace", u"7 ", X, none},
    {"letters", u"abc", X, none},
    {"zeroXAloneIsNoNumber", u"0x", X, none},
    {"zeroXAloneAfterSign", u"-0x", X, none},
    {"zeroXThreeCharacters", u"0x1", X, 1},
    {"signedZeroXHex", u"-0x10", X, -16},
    {"plusZeroXHex", u"+0x10", X, 16},
    {"spaceInsideZeroX", u"0x 1", X, none},
    {"dollarIsNoPrefixForSettings", u"$1F", X, none},
    {"zeroXIsNoPrefixForTrailers", u"0x1F", D, none},
    // Trailer fields.
    {"paddedNumber", u"  10", D, 10},
    {"paddedNegative", u"  -5", D, -5},
    {"dollarHex", u"$1F", D, 31},
    {"lowerDollarHex", u"$ff", D, 255},
    {"dollarAlone", u"$", D, none},
    {"negativeDollarHex", u"-$1F", D, -31},
    {"empty", u"", D, none},
    {"spacesOnly", u"   ", D, none},
    {"spaceBetweenNumbers", u"1 2", D, none},
    {"signAlone", u"-", D, none},
    {"twoSigns", u"+-1", D, none},
    {"spaceAfterSign", u"- 1", D, none},
    {"leadingZeros", u"000000000000000000012", D, 12},
    {"tabIsNoSpace", u"\t1", D, none},
    {"nonAsciiDigit", u"\u0661", D, none},
    {"fullWidthDigit", u"\uff11", D, none},
    // The 32-bit range.
    {"largestInt", u"2147483647", D, 2147483647},
    {"smallestInt", u"-2147483648", D, -2147483647 - 1},
    {"justAboveRange", u"2147483648", D, none},
    {"justBelowRange", u"-2147483649", D, none},
    {"farAboveRange", u"99999999999999999999999", X, none},
    {"hexLargestInt", u"$7FFFFFFF", D, 2147483647},
    {"hexWrapsToNegative", u"$80000000", D, -2147483647 - 1},
    {"hexAllBitsIsMinusOne", u"0xFFFFFFFF", X, -1},
    {"negatedHexAllBitsIsOne", u"-$FFFFFFFF", D, 1},
    {"hexBeyond32Bits", u"$100000000", D, none},
    {"hexLeadingZerosBeyond32Bits", u"0x0000000000000001", X, 1},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIntTest, ::testing::ValuesIn(cases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(ParseInt, numbersPrintedInDecimalReadBackUnderBothPrefixes)
{
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    for (int v : {0, 1, -1, 42, -4096, 2147483647, -2147483647 - 1}) {
        const QString text = QString::number(v);
        EXPECT_EQ(parseInt(text, HexPrefix::Dollar), v);
        EXPECT_EQ(parseInt(text, HexPrefix::ZeroX), v);
    }
}

} // namespace
