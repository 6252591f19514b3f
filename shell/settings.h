#pragma once

#include "platform/rich_edit.h"

#include <QString>
#include <cstdint>

class SettingsStore;

// The program's options, the main window's bounds and the defaults for new notes: read once at
// start-up, changed in memory, written once at close.
class Settings
{
public:
    int Left = 0;
    int Top = 0;
    int Width = 250;
    int Height = 350;
    int ForeColor = 0;     // 0x00BBGGRR
    int BackColor = 65535; // yellow
    std::uint8_t ForeIndex = 0;
    std::uint8_t BackIndex = 11;
    bool MainToolbar = true;
    std::uint8_t Scrollbar = 1;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 11;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    bool Hints = true;
    bool ShowDateTime = true;
    bool PrintExternally = false;
    bool RunMinimized = false;
    bool HideFlashScreen = false;
    std::uint8_t SoundIndex = 1;
    QString SoundFile;
    // The mount points that stand for the floppy drives A: and B:.
    QString DriveA = QStringLiteral("/media/floppy0");
    QString DriveB = QStringLiteral("/media/floppy1");

    // The default character format of every note: "FontName", "FontSize", "ForeColor" and the
    // four styles.
    RichEdit::CharAttributes defaultFont() const;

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
