/*
 * Builds a row of tool buttons from one constant table and lays them out across the client area.
 * Each table row ties a button to a command, and a click passes that command to the callback given
 * at construction. The caller runs place() again whenever the width or the visibility changes, and
 * puts its own content below the height returned.
 */
#include "shell/main_window/main_toolbar.h"

#include "shell/commands/command_table.h"
#include "shell/main_window/toolbar_pictures.h"
#include "shell/main_window/toolbar_strip.h"

#include <QToolButton>

namespace {

using Picture = ToolbarPictures::Picture;

struct ButtonRow
{
    const char *name;
    const char *accessibleName; // what a screen reader says, with hints shown or not
    const char *hint;
    Picture picture;
    Command command;
    // The state at creation only; the owner changes it later through button().
    bool enabled;
};

const ButtonRow buttonRows[] = {
    {"btnNew", "New", "Add a new note", Picture::New, Command::NewQuickNote, true},
    {"btnOpen", "Open", "Open a file as a note", Picture::Open, Command::OpenQuickNote, true},
    {"btnSaveAll", "Save All", "Save All", Picture::SaveAll, Command::SaveAll, true},
    {"btnDel", "Delete", "Delete selected note", Picture::Delete, Command::DelQuickNote, false},
    {"btnPrn", "Print", "Print selected note", Picture::Print, Command::PrintQuickNote, false},
    {"btnHideAll", "Hide All", "Hide All", Picture::HideAll, Command::HideAll, true},
    {"btnShowAll", "Show All", "Show All", Picture::ShowAll, Command::ShowAll, true},
    {"btnCascadeAll", "Cascade All", "Cascade All", Picture::CascadeAll, Command::CascadeAll, true},
};

constexpr int buttonTop = 2;

} // namespace

MainToolbar::MainToolbar(QWidget *parent, RunCommand run) : m_strip(new ToolbarStrip(parent))
{
    for (const ButtonRow &row : buttonRows) {
        auto *button = new QToolButton(m_strip);
        button->setAccessibleName(QLatin1String(row.accessibleName));
        button->setObjectName(QLatin1String(row.name));
        button->setIcon(ToolbarPictures::icon(row.picture));
        button->setIconSize(QSize(ToolbarPictures::size, ToolbarPictures::size));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(QLatin1String(row.hint));
        button->setToolTipDuration(10000);
        // Speed buttons never take the focus from the list.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(row.enabled && CommandTable::isBuilt(row.command));
        Command command = row.command;
        QObject::connect(button, &QToolButton::clicked, button, [run, command] { run(command); });
        // The two vectors grow together, so index i means the same button in both; button() relies
        // on this.
        m_buttons.push_back(button);
        m_commands.push_back(command);
    }
}

QToolButton *MainToolbar::button(Command command) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_commands[i] == command)
            return m_buttons[i];
    return nullptr;
}

int MainToolbar::buttonHeight() const
{
    return ToolbarPictures::size + 8;
}

int MainToolbar::place(int clientWidth, bool shown)
{
    // Whole-pixel division by the number of table rows: a width of 250 gives 31 for each button,
    // so the row ends at 248 and 2 pixels stay free. A ninth row would need a new divisor.
    int w = clientWidth / 8;
    // The strip holds the buttons at the client area's own coordinates.
    m_strip->setGeometry(0, 0, clientWidth, buttonTop + buttonHeight());
    m_strip->setVisible(shown);
    for (int k = 0; k < static_cast<int>(m_buttons.size()); ++k) {
        m_buttons[k]->setVisible(shown);
        m_buttons[k]->setGeometry(k * w, buttonTop, w, buttonHeight());
    }
    // The top margin is not counted: the strip is 30 tall but 28 is returned, so the caller must
    // leave at least 2 pixels more.
    return shown ? buttonHeight() : 0;
}
