/*
 * Carries the default font and text colour from the settings into the font dialog and, after a
 * confirmed choice, back again. The settings change only after the dialog returns, so Cancel needs
 * no restoring.
 */
#include "shell/commands/default_font_command.h"

#include "platform/dialogs/font_chooser.h"
#include "platform/text/colour_ref.h"
#include "shell/colours/colour_table.h"
#include "shell/settings/settings.h"

namespace {

// Lets a callback be left empty: calling an empty std::function would throw.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

DefaultFontCommand::DefaultFontCommand(Settings &settings, FontDialogService &dialogs,
                                       Callbacks callbacks)
    : m_settings(settings), m_dialogs(dialogs), m_callbacks(std::move(callbacks))
{
}

bool DefaultFontCommand::run()
{
    FontChoice initial;
    initial.name = m_settings.fontName;
    initial.size = m_settings.fontSize;
    initial.color = colourFromRef(m_settings.foreColour);
    initial.bold = m_settings.fontBold;
    initial.italic = m_settings.fontItalic;
    initial.underline = m_settings.fontUnderline;
    initial.strikeOut = m_settings.fontStrikeOut;

    call(m_callbacks.hideTopmostNotes);
    const std::optional<FontChoice> chosen = m_dialogs.choose(initial);
    if (chosen) {
        m_settings.fontName = chosen->name;
        m_settings.fontSize = chosen->size;
        // A choice without a valid colour leaves both foreColour and foreIndex as they were.
        if (chosen->color.isValid()) {
            m_settings.foreColour = refFromColour(chosen->color);
            const int index = colourTableIndex(m_settings.foreColour);
            // Pure red, 0x0000FF, is at position 9, so foreIndex becomes 9. A colour outside the
            // table gives -1, and foreIndex keeps its old value.
            if (index >= 0)
                m_settings.foreIndex = std::uint8_t(index);
        }
        m_settings.fontBold = chosen->bold;
        m_settings.fontItalic = chosen->italic;
        m_settings.fontUnderline = chosen->underline;
        m_settings.fontStrikeOut = chosen->strikeOut;
    }
    call(m_callbacks.showTopmostNotes);
    call(m_callbacks.applyViewSettings);
    return chosen.has_value();
}
