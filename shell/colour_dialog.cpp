/*
 * Lets the user pick the default text and background colours, writing straight into the caller's
 * Settings while the dialog is open. The constructor builds the widgets, then showCurrentValues()
 * saves the old values and loads the grid. After that a grid change runs through colourChanged(),
 * which updates the settings, repaints the sample and calls the callback. Accepting therefore has
 * nothing left to store, while cancel() has to write the saved values back.
 */
#include "shell/colour_dialog.h"

#include "platform/colour_grid.h"
#include "platform/colour_ref.h"
#include "platform/modal_dialog.h"
#include "shell/colour_table.h"
#include "shell/settings.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Key of the dynamic property in which a button keeps its hint text, so that setHintsShown() can
// bring the tooltip back after clearing it.
const char *const hintProperty = "hint";

} // namespace

ColourDialog::ColourDialog(Settings &settings, std::function<void()> applyViewSettings,
                           QWidget *parent)
    : QDialog(parent), m_settings(settings), m_applyViewSettings(std::move(applyViewSettings))
{
    setWindowTitle(QStringLiteral("Color Selection"));
    createWidgets();
    showCurrentValues();
}

// The dialog lives only for this call but holds a reference to settings and changes them while it
// is open. The callback may be empty.
int ColourDialog::execute(Settings &settings, std::function<void()> applyViewSettings, bool hints,
                          QWidget *owner)
{
    ColourDialog dialog(settings, std::move(applyViewSettings), owner);
    dialog.setHintsShown(hints);
    return ModalDialog::exec(dialog);
}

void ColourDialog::createWidgets()
{
    // Positions are fixed pixels and depend on each other: the panel ends at 199, the buttons run
    // from 204 to 229, and Cancel ends at 221 + 75 = 296, four pixels from the right edge.
    setFixedSize(300, 233);
    // A fixed dialog border: a title and a close box, nothing to minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_panMain = new QFrame(this);
    m_panMain->setObjectName(QStringLiteral("panMain"));
    m_panMain->setGeometry(0, 0, 300, 199);
    m_panMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panMain->setLineWidth(1);

    m_clgColor = new ColourGrid(m_panMain);
    m_clgColor->setObjectName(QStringLiteral("clgColor"));
    m_clgColor->setGeometry(14, 14, 272, 64);
    m_clgColor->setColors(colourTableColors());

    m_lblInfo = new QLabel(m_panMain);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(15, 88, 272, 46);
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_txtSample = new QTextEdit(m_panMain);
    m_txtSample->setObjectName(QStringLiteral("txtSample"));
    m_txtSample->setGeometry(14, 143, 272, 42);
    m_txtSample->setReadOnly(true);
    m_txtSample->setFocusPolicy(Qt::ClickFocus);
    m_txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont sampleFont(QStringLiteral("MS Sans Serif"));
    sampleFont.setPixelSize(15);
    sampleFont.setBold(true);
    m_txtSample->setFont(sampleFont);
    m_txtSample->setPlainText(QStringLiteral("Notes look like this\nin the colours chosen"));
    QTextCursor all(m_txtSample->document());
    // Alignment belongs to a paragraph and the sample has two, so the whole document is selected
    // before the format is merged.
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);

    m_btnSet = new QPushButton(QStringLiteral("OK"), this);
    m_btnSet->setObjectName(QStringLiteral("btnSet"));
    m_btnSet->setGeometry(140, 204, 75, 25);
    m_btnSet->setDefault(true);
    m_btnSet->setProperty(hintProperty, QStringLiteral("Accept Changes"));
    connect(m_btnSet, &QPushButton::clicked, this, &QDialog::accept);

    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(221, 204, 75, 25);
    // Without this, Cancel would become the default button on taking the focus, and Enter would
    // cancel instead of accepting.
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->setProperty(hintProperty, QStringLiteral("Cancel Changes"));
    connect(m_btnCancel, &QPushButton::clicked, this, &ColourDialog::cancel);

    connect(m_clgColor, &ColourGrid::changed, this, &ColourDialog::colourChanged);
}

// Takes the copies that cancel() restores, so it has to run before the user can change a colour.
void ColourDialog::showCurrentValues()
{
    m_oldForeIndex = m_settings.foreIndex;
    m_oldBackIndex = m_settings.backIndex;
    m_oldForeColor = m_settings.foreColour;
    m_oldBackColor = m_settings.backColour;
    // Loading the grid must not count as a choice. While this is false colourChanged() returns at
    // once, so a signal sent when only one index is set cannot overwrite the settings.
    m_changeEnabled = false;
    m_clgColor->setForegroundIndex(m_settings.foreIndex);
    m_clgColor->setBackgroundIndex(m_settings.backIndex);
    m_lblInfo->setText(QStringLiteral("Left-click on a cell to change the default forecolor.\n"
                                      "Right-click on a cell to change the backcolor."));
    showSample();
    m_changeEnabled = true;
    // This adds to the flags from createWidgets(), which replaces the whole set and so must run
    // first. Changing flags hides a visible window, so it is done before the dialog is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void ColourDialog::setHintsShown(bool on)
{
    for (QPushButton *b : {m_btnSet, m_btnCancel})
        b->setToolTip(on ? b->property(hintProperty).toString() : QString());
}

void ColourDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void ColourDialog::showSample()
{
    QPalette p = m_txtSample->palette();
    // The three groups get the same colours so that the sample does not change when the dialog
    // loses activation.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colourFromRef(m_settings.backColour));
        p.setColor(group, QPalette::Text, colourFromRef(m_settings.foreColour));
    }
    m_txtSample->setPalette(p);
}

void ColourDialog::colourChanged()
{
    if (!m_changeEnabled)
        return;
    // Both indexes are read again, whichever one changed, and the colours are looked up from them,
    // so each index and its colour stay in step.
    m_settings.foreIndex = std::uint8_t(m_clgColor->foregroundIndex());
    m_settings.backIndex = std::uint8_t(m_clgColor->backgroundIndex());
    m_settings.foreColour = colourTable[m_settings.foreIndex];
    m_settings.backColour = colourTable[m_settings.backIndex];
    showSample();
    if (m_applyViewSettings)
        m_applyViewSettings();
}

void ColourDialog::cancel()
{
    m_settings.foreIndex = m_oldForeIndex;
    m_settings.backIndex = m_oldBackIndex;
    // The colours have their own copies instead of being looked up by index, so a value that
    // differs from the table entry also comes back unchanged.
    m_settings.foreColour = m_oldForeColor;
    m_settings.backColour = m_oldBackColor;
    if (m_applyViewSettings)
        m_applyViewSettings();
    reject();
}

// Esc is the Cancel button, restoring as it does; QDialog alone would only close.
void ColourDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The click runs cancel() through the button's connection, so key and button share one
        // path.
        m_btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
