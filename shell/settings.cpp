/*
 * Loads and saves the options through one table that pairs each stored name with a reader and a
 * writer. Both directions walk the table in the same order, and the number of rows read ties them
 * together: a save stops at the first row the last load did not reach. A load must therefore come
 * before a save; an object that was never loaded stores no values.
 */
#include "shell/settings.h"

#include "platform/color_ref.h"
#include "platform/settings_store.h"

#include <functional>
#include <vector>

namespace {

// One row per stored value, in the order they are read and written.
struct Field
{
    const char *name;
    std::function<void(Settings &, const SettingsStore &)> read;
    std::function<void(const Settings &, SettingsStore &)> write;
};

// Works for the int and the 8-bit members alike. The cast keeps only the low 8 bits for the
// latter, so a stored 300 would arrive as 44. The member's present value is the fallback, which is
// its default only until something changes it.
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

// Built at the first call and shared by every Settings object. Since the count of values read is a
// position in this list, moving a row changes which values a failed read protects.
const std::vector<Field> &fields()
{
    static const std::vector<Field> table = {
        intField("Left", &Settings::Left),
        intField("Top", &Settings::Top),
        intField("Width", &Settings::Width),
        intField("Height", &Settings::Height),
        intField("ForeColor", &Settings::ForeColor),
        intField("BackColor", &Settings::BackColor),
        intField("ForeIndex", &Settings::ForeIndex),
        intField("BackIndex", &Settings::BackIndex),
        boolField("MainToolbar", &Settings::MainToolbar),
        intField("Scrollbar", &Settings::Scrollbar),
        textField("FontName", &Settings::FontName),
        intField("FontSize", &Settings::FontSize),
        boolField("FontBold", &Settings::FontBold),
        boolField("FontItalic", &Settings::FontItalic),
        boolField("FontUnderline", &Settings::FontUnderline),
        boolField("FontStrikeOut", &Settings::FontStrikeOut),
        boolField("Hints", &Settings::Hints),
        boolField("ShowDateTime", &Settings::ShowDateTime),
        boolField("PrintExternally", &Settings::PrintExternally),
        boolField("RunMinimized", &Settings::RunMinimized),
        boolField("HideFlashScreen", &Settings::HideFlashScreen),
        intField("SoundIndex", &Settings::SoundIndex),
        textField("SoundFile", &Settings::SoundFile),
        textField("DriveA", &Settings::DriveA),
        textField("DriveB", &Settings::DriveB),
    };
    return table;
}

} // namespace

void Settings::read(const SettingsStore &store)
{
    m_valuesRead = 0;
    for (const Field &f : fields()) {
        f.read(*this, store);
        // Counted only after the reader returns. If FontName, the eleventh row, throws, the count
        // stays at 10.
        ++m_valuesRead;
    }
}

void Settings::write(SettingsStore &store) const
{
    int n = 0;
    for (const Field &f : fields()) {
        // With a count of 10, n runs from 0 to 9 for Left to Scrollbar, and the loop ends at
        // FontName.
        if (n++ >= m_valuesRead)
            break;
        f.write(*this, store);
    }
    store.sync();
}

RichEdit::CharAttributes Settings::defaultFont() const
{
    RichEdit::CharAttributes def;
    def.name = FontName;
    def.size = FontSize;
    def.color = colorFromRef(ForeColor);
    def.bold = FontBold;
    def.italic = FontItalic;
    def.underline = FontUnderline;
    def.strikeOut = FontStrikeOut;
    return def;
}
