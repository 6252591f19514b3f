#pragma once

#include <QString>

class QLocale;

// The three forms in which the program shows a date or a time, as Qt format texts for a locale:
// the short date, the short time (hours and minutes) and the long time (with seconds). Qt's own
// forms differ from these: its long time carries the time zone's name, and in some locales
// (among them C) its short time has seconds and its short date a month name.
class LocaleFormats
{
public:
    static QString shortDate(const QLocale &locale);
    static QString shortTime(const QLocale &locale);
    static QString longTime(const QLocale &locale);
};
