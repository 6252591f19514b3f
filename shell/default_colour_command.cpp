/*
 * Passes the default colours to the dialog and writes each previewed choice back into the
 * settings, followed by the apply callback. run() tracks the last colours shown, so the final
 * result is applied again only when it differs.
 */
#include "shell/default_colour_command.h"

#include "shell/settings.h"

DefaultColourCommand::DefaultColourCommand(Settings &settings, ColourDialogs &dialogs,
                                           std::function<void()> applyViewSettings)
    : m_settings(settings), m_dialogs(dialogs), m_applyViewSettings(std::move(applyViewSettings))
{
}

bool DefaultColourCommand::run()
{
    const ColourDialogs::Colours old = coloursOf(m_settings);
    // Starts equal to old, so a dialog cancelled without a preview causes no apply. The lambda
    // holds this local by reference and must not be called after run() returns.
    ColourDialogs::Colours shown = old;
    auto preview = [this, &shown](const ColourDialogs::Colours &colours) {
        shown = colours;
        show(colours);
    };
    const std::optional<ColourDialogs::Colours> kept =
        m_dialogs.chooseColours({old, m_settings.hints}, preview);
    // The dialog previews as it goes, so this is needed only where the last thing it showed is
    // not what it returned.
    if (kept.value_or(old) != shown)
        preview(kept.value_or(old));
    return kept.has_value();
}

ColourDialogs::Colours DefaultColourCommand::coloursOf(const Settings &settings)
{
    return {settings.foreIndex, settings.backIndex, settings.foreColour, settings.backColour};
}

void DefaultColourCommand::show(const ColourDialogs::Colours &colours)
{
    m_settings.foreIndex = colours.foreIndex;
    m_settings.backIndex = colours.backIndex;
    m_settings.foreColour = colours.foreColour;
    m_settings.backColour = colours.backColour;
    // The callback gets no arguments, so the settings are written first.
    if (m_applyViewSettings)
        m_applyViewSettings();
}
