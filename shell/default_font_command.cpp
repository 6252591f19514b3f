/*
 * Lets the person choose the default font. The settings fill the dialog's first choice, and an
 * accepted choice is written back to them. The callbacks for showing the topmost notes and
 * applying the view settings run after a cancelled dialog too.
 */
#include "shell/default_font_command.h"

#include "platform/color_ref.h"
#include "platform/font_chooser.h"
#include "shell/colour_table.h"
#include "shell/settings.h"

namespace {

// Calling an empty std::function throws, so a callback that was not given is skipped.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

DefaultFontCommand::DefaultFontCommand(Settings &settings, FontDialogs &dialogs,
                                       Callbacks callbacks)
    : m_settings(settings), m_dialogs(dialogs), m_callbacks(std::move(callbacks))
{
}

bool DefaultFontCommand::run()
{
    FontChoice initial;
    initial.name = m_settings.FontName;
    initial.size = m_settings.FontSize;
    initial.color = colorFromRef(m_settings.ForeColor);
    initial.bold = m_settings.FontBold;
    initial.italic = m_settings.FontItalic;
    initial.underline = m_settings.FontUnderline;
    initial.strikeOut = m_settings.FontStrikeOut;

    call(m_callbacks.hideTopmostNotes);
    const std::optional<FontChoice> chosen = m_dialogs.choose(initial);
    if (chosen) {
        m_settings.FontName = chosen->name;
        m_settings.FontSize = chosen->size;
        // Without a valid colour, both ForeColor and ForeIndex keep their old values.
        if (chosen->color.isValid()) {
            m_settings.ForeColor = refFromColor(chosen->color);
            const int index = colourTableIndex(m_settings.ForeColor);
            // A negative index means the colour has no place in the table; ForeIndex then stays as
            // it was.
            if (index >= 0)
                m_settings.ForeIndex = std::uint8_t(index);
        }
        m_settings.FontBold = chosen->bold;
        m_settings.FontItalic = chosen->italic;
        m_settings.FontUnderline = chosen->underline;
        m_settings.FontStrikeOut = chosen->strikeOut;
    }
    call(m_callbacks.showTopmostNotes);
    call(m_callbacks.applyViewSettings);
    return chosen.has_value();
}
