/*
 * Formats one fixed date and two fixed times with the patterns LocaleFormats gives for a locale,
 * and compares the results with the strings expected for it. The patterns are checked through what
 * QLocale prints with them, so a row shows what a user would read and not the pattern itself.
 */
#include "platform/text/locale_formats.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace {

struct Row
{
    const char *locale;
    const char *shortDate; // of 2026-12-21
    // Five past midnight tells a padded hour from a bare one, 00:05 against 0:05, and shows 12 on
    // a twelve-hour clock.
    const char *shortTime; // of 00:05:35
    // An afternoon hour tells 13 from 1 PM.
    const char *longTime;  // of 13:05:35
};

// No time zone and no seconds where they do not belong, with each locale's own separators,
// units and day halves kept.
const Row rows[] = {
    {"C", "2026-12-21", "00:05", "13:05:35"},
    {"en_US", "12/21/26", "12:05 AM", "1:05:35 PM"},
    {"de_DE", "21.12.26", "00:05", "13:05:35"},
    {"fi_FI", "21.12.2026", "0.05", "13.05.35"},
    {"ja_JP", "2026/12/21", "0:05", "13時05分35秒"},
    {"zh_CN", "2026/12/21", "00:05", "13:05:35"},
    {"es_ES", "21/12/26", "0:05", "13:05:35"},
    {"bg_BG", "21.12.26 г.", "0:05 ч.", "13:05:35 ч."},
    {"fr_CA", "2026-12-21", "00 h 05", "13 h 05 min 35 s"},
};

TEST(LocaleFormats, shortDateShortTimeAndLongTimeOfEachLocale)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.locale);
        const QLocale locale(QString::fromLatin1(row.locale));
        EXPECT_EQ(locale.toString(QDate(2026, 12, 21), LocaleFormats::shortDate(locale)),
                  QString::fromUtf8(row.shortDate));
        // The 35 seconds are passed in but must not appear in the result.
        EXPECT_EQ(locale.toString(QTime(0, 5, 35), LocaleFormats::shortTime(locale)),
                  QString::fromUtf8(row.shortTime));
        EXPECT_EQ(locale.toString(QTime(13, 5, 35), LocaleFormats::longTime(locale)),
                  QString::fromUtf8(row.longTime));
    }
}

} // namespace
