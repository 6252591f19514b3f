/*
 * Builds the main window's row of speed buttons from a fixed table and places them. Each click
 * passes the row's menu item name to the run callback, so the buttons hold no command logic of
 * their own. The parent widget owns the buttons; m_buttons only keeps them in table order for
 * lookup and layout.
 */
#include "shell/main_toolbar.h"

#include "shell/toolbar_pictures.h"

#include <QToolButton>

namespace {

using Picture = ToolbarPictures::Picture;

struct ButtonRow
{
    const char *name;
    const char *hint;
    Picture picture;
    const char *menuItem;
    bool enabled;
};

// The order here is the order from left to right. place() divides the width by 8, so adding or
// removing a row means changing that number too.
const ButtonRow buttonRows[] = {
    {"btnNew", "Add a new note", Picture::New, "mnuNewQuickNote", true},
    {"btnOpen", "Open a file as a note", Picture::Open, "mnuOpenQuickNote", true},
    {"btnSaveAll", "Save All", Picture::SaveAll, "mnuSaveAll", true},
    {"btnDel", "Delete selected note", Picture::Delete, "mnuDelQuickNote", false},
    {"btnPrn", "Print selected note", Picture::Print, "mnuPrintQuickNote", false},
    {"btnHideAll", "Hide All", Picture::HideAll, "mnuHideAll", true},
    {"btnShowAll", "Show All", Picture::ShowAll, "mnuShowAll", true},
    {"btnCascadeAll", "Cascade All", Picture::CascadeAll, "mnuCascadeAll", true},
};

constexpr int buttonTop = 2;

} // namespace

MainToolbar::MainToolbar(QWidget *parent, RunCommand run)
{
    for (const ButtonRow &row : buttonRows) {
        auto *button = new QToolButton(parent);
        button->setObjectName(QLatin1String(row.name));
        button->setIcon(ToolbarPictures::icon(row.picture));
        button->setIconSize(QSize(ToolbarPictures::size, ToolbarPictures::size));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(QLatin1String(row.hint));
        button->setToolTipDuration(10000);
        // Speed buttons never take the focus from the list.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(row.enabled);
        QString menuItem = QLatin1String(row.menuItem);
        // run and menuItem are captured by value, so a click needs neither the constructor's
        // arguments nor this MainToolbar object.
        QObject::connect(button, &QToolButton::clicked, button, [run, menuItem] { run(menuItem); });
        m_buttons.push_back(button);
    }
}

QToolButton *MainToolbar::button(const QString &name) const
{
    for (QToolButton *b : m_buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

int MainToolbar::buttonHeight() const
{
    return ToolbarPictures::size + 8;
}

int MainToolbar::place(int clientWidth, bool shown)
{
    // Whole-number division: a client width of 258 gives buttons 32 wide, and the last 2 pixels on
    // the right stay empty.
    int w = clientWidth / 8;
    for (int k = 0; k < static_cast<int>(m_buttons.size()); ++k) {
        m_buttons[k]->setVisible(shown);
        m_buttons[k]->setGeometry(k * w, buttonTop, w, buttonHeight());
    }
    return shown ? buttonHeight() : 0;
}
