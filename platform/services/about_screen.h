#pragma once

// The program's About box, which also serves as the flash screen while the program starts.
class AboutScreen
{
public:
    virtual ~AboutScreen() = default;
    // Shows the About box modally; returns when the person closed it.
    virtual void showAbout() = 0;
    // Shows the same window without its button, above every other window, and paints it at once.
    virtual void showFlash() = 0;
    // Takes the flash screen away again; nothing happens when it is not shown.
    virtual void closeFlash() = 0;
};
