#pragma once

#include "platform/text/char_attributes.h"

#include <QString>
#include <cstdint>

class SettingsStore;

// The program's options, the main window's bounds and the defaults for new notes: read once at
// start-up, changed in memory, written once at close.
class Settings
{
public:
    int left = 0;
    int top = 0;
    int width = 250;
    int height = 350;
    int foreColour = 0;     // 0x00BBGGRR
    int backColour = 65535; // yellow
    std::uint8_t foreIndex = 0;
    std::uint8_t backIndex = 11;
    bool mainToolbar = true;
    std::uint8_t scrollBar = 1;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 11;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    bool fontStrikeOut = false;
    bool hints = true;
    bool showDateTime = true;
    bool printExternally = false;
    bool runMinimized = false;
    bool hideFlashScreen = false;
    std::uint8_t soundIndex = 1;
    QString soundFile;
    // The mount points that stand for the floppy drives A: and B:.
    QString driveA = QStringLiteral("/media/floppy0");
    QString driveB = QStringLiteral("/media/floppy1");

    // The default character format of every note: "FontName", "FontSize", "ForeColor" and the
    // four styles.
    CharAttributes defaultFont() const;

    // Reads every value in order; a missing or unparsable value takes its default. Throws
    // AppError when a value cannot be read as text; the values before it keep what was read.
    void read(const SettingsStore &store);
    // Writes the values in order, but never one that a failed read did not reach, so a value
    // the program could not read is not overwritten with a default. Throws IoError.
    void write(SettingsStore &store) const;

    // How many values the last read got through (all of them after a good read).
    int valuesRead() const { return m_valuesRead; }

private:
    int m_valuesRead = 0;
};
