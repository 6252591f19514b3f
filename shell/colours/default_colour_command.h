#pragma once

#include "platform/services/colour_dialog_service.h"

#include <functional>

class Settings;

// "Default Color ...": the colour dialog shows the default colours, and every choice it previews
// becomes the defaults and is applied to every note at once. Afterwards the notes show the colours
// the person kept, or on Cancel the colours they had.
class DefaultColourCommand
{
public:
    DefaultColourCommand(Settings &settings, ColourDialogService &dialogs,
                         std::function<void()> applyViewSettings);

    // mnuColorClick. True when the person kept a choice.
    bool run();

    // The defaults as the dialog takes them, and put back.
    static ColourDialogService::Colours coloursOf(const Settings &settings);
    // Makes the colours the defaults and applies them to every note.
    void show(const ColourDialogService::Colours &colours);

private:
    Settings &m_settings;
    ColourDialogService &m_dialogs;
    std::function<void()> m_applyViewSettings;
};
