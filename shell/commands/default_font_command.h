#pragma once

#include <functional>

class FontDialogService;
class Settings;

// "Default Font ...": the font dialog shows the default font and colour; a confirmed choice
// becomes the defaults ("ForeIndex" moves to the first table position of the chosen colour, when
// it is a table colour). The defaults are applied to every note afterwards, also on Cancel.
class DefaultFontCommand
{
public:
    struct Callbacks
    {
        std::function<void()> applyViewSettings; // over every note
        std::function<void()> hideTopmostNotes;
        std::function<void()> showTopmostNotes;
    };

    DefaultFontCommand(Settings &settings, FontDialogService &dialogs, Callbacks callbacks);

    // mnuFontClick. True when the person confirmed a font.
    bool run();

private:
    Settings &m_settings;
    FontDialogService &m_dialogs;
    Callbacks m_callbacks;
};
