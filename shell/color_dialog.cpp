/*
 * Lets a person pick the note colours from a grid and writes each choice straight into the
 * caller's settings while the dialogue is still open. The constructor builds the widgets, then
 * saves the starting colours and loads them into the grid with change handling switched off. From
 * then on a grid change updates the settings and the sample text and runs the callback. OK merely
 * closes, as the settings are already current; Cancel and Esc put the saved colours back and run
 * the callback again.
 */
#include "shell/color_dialog.h"

#include "platform/color_ref.h"
#include "platform/colour_grid.h"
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

// Key of the dynamic property that keeps a button's hint text while its tooltip is empty.
const char *const hintProperty = "hint";

} // namespace

TfrmColor::TfrmColor(Settings &settings, std::function<void()> applyViewSettings, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_applyViewSettings(std::move(applyViewSettings))
{
    setWindowTitle(QStringLiteral("Color Selection"));
    createWidgets();
    FormCreate();
}

// The settings can change while this runs, not just when it returns, so they must outlive the
// call.
int TfrmColor::execute(Settings &settings, std::function<void()> applyViewSettings, bool hints,
                       QWidget *owner)
{
    TfrmColor dialog(settings, std::move(applyViewSettings), owner);
    dialog.setHintsShown(hints);
    return ModalDialog::exec(dialog);
}

void TfrmColor::createWidgets()
{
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
    // Leaves the sample out of the Tab order, so that Tab does not stop on text that cannot be
    // edited.
    m_txtSample->setFocusPolicy(Qt::ClickFocus);
    m_txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont sampleFont(QStringLiteral("MS Sans Serif"));
    sampleFont.setPixelSize(15);
    sampleFont.setBold(true);
    m_txtSample->setFont(sampleFont);
    m_txtSample->setPlainText(QStringLiteral("Notes look like this\nin the colours chosen"));
    // Centring follows setPlainText, which replaces the contents. The newline makes two blocks, so
    // the whole document is selected to reach both.
    QTextCursor all(m_txtSample->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);

    m_btnSet = new QPushButton(QStringLiteral("OK"), this);
    m_btnSet->setObjectName(QStringLiteral("btnSet"));
    // The buttons sit below the panel, which ends at 199: 204 + 25 ends at 229, 4 pixels above the
    // bottom edge, and Cancel's 221 + 75 ends at 296, 4 pixels from the right.
    m_btnSet->setGeometry(140, 204, 75, 25);
    m_btnSet->setDefault(true);
    m_btnSet->setProperty(hintProperty, QStringLiteral("Accept Changes"));
    connect(m_btnSet, &QPushButton::clicked, this, &QDialog::accept);

    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(221, 204, 75, 25);
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->setProperty(hintProperty, QStringLiteral("Cancel Changes"));
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmColor::btnCancelClick);

    connect(m_clgColor, &ColourGrid::changed, this, &TfrmColor::clgColorChange);
}

void TfrmColor::FormCreate()
{
    m_oldForeIndex = m_settings.ForeIndex;
    m_oldBackIndex = m_settings.BackIndex;
    m_oldForeColor = m_settings.ForeColor;
    m_oldBackColor = m_settings.BackColor;
    // Guards the two setters below. If the first one raised a change, clgColorChange would read
    // the background cell before it is set and overwrite BackIndex in the settings.
    m_changeEnabled = false;
    m_clgColor->setForegroundIndex(m_settings.ForeIndex);
    m_clgColor->setBackgroundIndex(m_settings.BackIndex);
    m_lblInfo->setText(QStringLiteral("Left-click on a cell to change the default forecolor.\n"
                                      "Right-click on a cell to change the backcolor."));
    showSample();
    m_changeEnabled = true;
    // Must follow createWidgets, whose setWindowFlags call replaces the whole set, and precede
    // showing, because changing the flags hides a visible window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TfrmColor::setHintsShown(bool on)
{
    for (QPushButton *b : {m_btnSet, m_btnCancel})
        b->setToolTip(on ? b->property(hintProperty).toString() : QString());
}

void TfrmColor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TfrmColor::showSample()
{
    QPalette p = m_txtSample->palette();
    // Setting all three groups keeps the sample's colours the same when the dialogue loses
    // activation.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colorFromRef(m_settings.BackColor));
        p.setColor(group, QPalette::Text, colorFromRef(m_settings.ForeColor));
    }
    m_txtSample->setPalette(p);
}

void TfrmColor::clgColorChange()
{
    if (!m_changeEnabled)
        return;
    // The indexes go first, because the colours are looked up by them without a range check: the
    // grid's cells must match colourTable in order.
    m_settings.ForeIndex = std::uint8_t(m_clgColor->foregroundIndex());
    m_settings.BackIndex = std::uint8_t(m_clgColor->backgroundIndex());
    m_settings.ForeColor = colourTable[m_settings.ForeIndex];
    m_settings.BackColor = colourTable[m_settings.BackIndex];
    showSample();
    if (m_applyViewSettings)
        m_applyViewSettings();
}

void TfrmColor::btnCancelClick()
{
    m_settings.ForeIndex = m_oldForeIndex;
    m_settings.BackIndex = m_oldBackIndex;
    m_settings.ForeColor = m_oldForeColor;
    m_settings.BackColor = m_oldBackColor;
    // The callback has already run with the rejected colours, so it runs again once the settings
    // are restored.
    if (m_applyViewSettings)
        m_applyViewSettings();
    reject();
}

// Esc is the Cancel button, restoring as it does; QDialog alone would only close.
void TfrmColor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
