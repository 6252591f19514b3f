/*
 * Keeps the options in step with the settings store by way of a list of rows, each able to fetch
 * and to store one member. Loading counts the rows it completes, and saving goes no further than
 * that count, so a load broken off by an exception leaves the later stored values untouched. The
 * default character format is put together from the members on each request and so follows changes
 * made in memory.
 */
#include "shell/settings/settings.h"

#include "platform/files/settings_store.h"
#include "platform/text/colour_ref.h"

#include <functional>
#include <vector>

namespace {

// One row per stored value, in the order they are read and written.
struct Field
{
    // The key in the store, apart from the member's name: "ForeColor" belongs to foreColour.
    // Changing the text would lose values already stored under it.
    const char *name;
    std::function<void(Settings &, const SettingsStore &)> read;
    std::function<void(const Settings &, SettingsStore &)> write;
};

template <typename T> Field intField(const char *name, T Settings::*member)
{
    return {name,
            [name, member](Settings &s, const SettingsStore &st) {
                s.*member = static_cast<T>(st.readInt(QLatin1String(name), s.*member));
            },
            [name, member](const Settings &s, SettingsStore &st) {
                st.writeInt(QLatin1String(name), s.*member);
            }};
}

Field boolField(const char *name, bool Settings::*member)
{
    return {name,
            [name, member](Settings &s, const SettingsStore &st) {
                s.*member = st.readBool(QLatin1String(name), s.*member);
            },
            [name, member](const Settings &s, SettingsStore &st) {
                st.writeBool(QLatin1String(name), s.*member);
            }};
}

// Only an absent value falls back to the member. An exception from readText passes through to read
// and ends its loop.
Field textField(const char *name, QString Settings::*member)
{
    return {name,
            [name, member](Settings &s, const SettingsStore &st) {
                s.*member = st.readText(QLatin1String(name)).value_or(s.*member);
            },
            [name, member](const Settings &s, SettingsStore &st) {
                st.writeText(QLatin1String(name), s.*member);
            }};
}

// The readers and writers hold the name as a bare pointer, so it must be a string literal or
// something else that lives as long as the table.
const std::vector<Field> &fields()
{
    static const std::vector<Field> table = {
        intField("Left", &Settings::left),
        intField("Top", &Settings::top),
        intField("Width", &Settings::width),
        intField("Height", &Settings::height),
        intField("ForeColor", &Settings::foreColour),
        intField("BackColor", &Settings::backColour),
        intField("ForeIndex", &Settings::foreIndex),
        intField("BackIndex", &Settings::backIndex),
        boolField("MainToolbar", &Settings::mainToolbar),
        intField("Scrollbar", &Settings::scrollBar),
        textField("FontName", &Settings::fontName),
        intField("FontSize", &Settings::fontSize),
        boolField("FontBold", &Settings::fontBold),
        boolField("FontItalic", &Settings::fontItalic),
        boolField("FontUnderline", &Settings::fontUnderline),
        boolField("FontStrikeOut", &Settings::fontStrikeOut),
        boolField("Hints", &Settings::hints),
        boolField("ShowDateTime", &Settings::showDateTime),
        boolField("PrintExternally", &Settings::printExternally),
        boolField("RunMinimized", &Settings::runMinimized),
        boolField("HideFlashScreen", &Settings::hideFlashScreen),
        intField("SoundIndex", &Settings::soundIndex),
        textField("SoundFile", &Settings::soundFile),
        textField("DriveA", &Settings::driveA),
        textField("DriveB", &Settings::driveB),
    };
    return table;
}

} // namespace

void Settings::read(const SettingsStore &store)
{
    // Reset before the first row, so a second read that fails early does not leave the full count
    // of an earlier one.
    m_valuesRead = 0;
    for (const Field &f : fields()) {
        f.read(*this, store);
        ++m_valuesRead;
    }
}

void Settings::write(SettingsStore &store) const
{
    int n = 0;
    for (const Field &f : fields()) {
        if (n++ >= m_valuesRead)
            break;
        f.write(*this, store);
    }
    // Reached even when no row was written.
    store.sync();
}

CharAttributes Settings::defaultFont() const
{
    CharAttributes def;
    def.name = fontName;
    def.size = fontSize;
    def.color = colourFromRef(foreColour);
    def.bold = fontBold;
    def.italic = fontItalic;
    def.underline = fontUnderline;
    def.strikeOut = fontStrikeOut;
    return def;
}
