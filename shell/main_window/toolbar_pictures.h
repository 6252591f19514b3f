#pragma once

#include <QIcon>
#include <QPixmap>

// The 20 x 20 pictures of the main window's speed buttons, drawn here, each with its disabled
// form: the picture's outline in grey over a white shadow, as disabled buttons showed it.
class ToolbarPictures
{
public:
    static constexpr int size = 20;
    enum class Picture
    {
        New,
        Open,
        SaveAll,
        Delete,
        Print,
        HideAll,
        ShowAll,
        CascadeAll
    };

    static QPixmap picture(Picture which);
    static QPixmap disabled(const QPixmap &picture);
    // Both forms together, for a button.
    static QIcon icon(Picture which);
};
