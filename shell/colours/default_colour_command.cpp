/*
 * Lets the person try default colours live. run copies the settings' four colour fields, and every
 * preview goes through show into the settings and the notes, so the copy is the only record of
 * what Cancel must bring back.
 */
#include "shell/colours/default_colour_command.h"

#include "shell/settings/settings.h"

DefaultColourCommand::DefaultColourCommand(Settings &settings, ColourDialogService &dialogs,
                                           std::function<void()> applyViewSettings)
    : m_settings(settings), m_dialogs(dialogs), m_applyViewSettings(std::move(applyViewSettings))
{
}

bool DefaultColourCommand::run()
{
    const ColourDialogService::Colours old = coloursOf(m_settings);
    ColourDialogService::Colours shown = old;
    // Captures shown by reference, so after the dialog closes it tells which colours the settings
    // hold now.
    auto preview = [this, &shown](const ColourDialogService::Colours &colours) {
        shown = colours;
        show(colours);
    };
    const std::optional<ColourDialogService::Colours> kept =
        m_dialogs.chooseColours({old, m_settings.hints}, preview);
    // The dialog previews as it goes, so this is needed only where the last thing it showed is
    // not what it returned.
    if (kept.value_or(old) != shown)
        preview(kept.value_or(old));
    // True also when the person kept the same colours as before; only an empty result gives false.
    return kept.has_value();
}

ColourDialogService::Colours DefaultColourCommand::coloursOf(const Settings &settings)
{
    // Filled by position, so the order must match the members of Colours.
    return {settings.foreIndex, settings.backIndex, settings.foreColour, settings.backColour};
}

void DefaultColourCommand::show(const ColourDialogService::Colours &colours)
{
    m_settings.foreIndex = colours.foreIndex;
    m_settings.backIndex = colours.backIndex;
    m_settings.foreColour = colours.foreColour;
    m_settings.backColour = colours.backColour;
    if (m_applyViewSettings)
        m_applyViewSettings();
}
