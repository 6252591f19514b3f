#pragma once

#include "platform/text/search_options.h"

#include <functional>

class QObject;
class QWidget;

// The modeless Find and Replace dialogs, never both on the screen. What the person asks for in
// them comes back through the requests; they stay open until the person closes them. Tests script
// the requests.
class FindDialogService
{
public:
    enum class Dialog
    {
        Find,
        Replace
    };
    // Where the dialogs stand: among the ordinary windows, or above them with the windows kept
    // on top, which would otherwise cover them.
    enum class Stacking
    {
        Ordinary,
        Above
    };
    struct Requests
    {
        std::function<void(Dialog from, const SearchOptions &options)> findNext;
        std::function<void(const QString &replaceText)> replace;
        std::function<void(const SearchOptions &options, const QString &replaceText)> replaceAll;
        std::function<void()> closed; // the person closed a dialog
    };

    virtual ~FindDialogService() = default;
    // The dialogs belong to owner and live as long as it does; the requests go out until
    // receiver is destroyed.
    virtual void attach(QWidget *owner, QObject *receiver, Requests requests) = 0;
    // Shows the dialog, or brings it to the front when it is open, hides the other one, and
    // selects the text to find for typing over.
    virtual void open(Dialog which) = 0;
    // Brings the dialog to the front again, after a search brought a note forward.
    virtual void bringBack(Dialog which) = 0;
    // For both dialogs, at once for the one on the screen; Ordinary at first.
    virtual void setStacking(Stacking stacking) = 0;
};
