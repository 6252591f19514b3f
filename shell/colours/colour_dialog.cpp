/*
 * Edits its own copy of the requested colours and shows each choice to the caller through the
 * preview callback. m_old keeps the starting colours and m_colours the current ones, which the
 * caller can read back through colours(). A grid change reaches colourChanged(), which updates
 * m_colours, then the sample, then the preview. OK and the close box end the dialog accepted,
 * while cancel() returns to m_old, previews it and ends rejected.
 */
#include "shell/colours/colour_dialog.h"

#include "platform/text/colour_ref.h"
#include "platform/widgets/colour_grid.h"
#include "shell/colours/colour_table.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The hint text stays stored under this property name while the tooltip itself is switched on and
// off.
const char *const hintProperty = "hint";

} // namespace

// Both colour sets start from request.current, so cancelling without a change previews the same
// colours again. The hints come last because setHintsShown() needs the buttons that
// createWidgets() makes.
ColourDialog::ColourDialog(const ColourDialogService::Request &request,
                           ColourDialogService::Preview preview, QWidget *parent)
    : QDialog(parent), m_preview(std::move(preview)), m_old(request.current),
      m_colours(request.current)
{
    setWindowTitle(QStringLiteral("Color Selection"));
    createWidgets();
    showCurrentValues();
    setHintsShown(request.hints);
}

void ColourDialog::createWidgets()
{
    // The inner widgets share one margin: the grid spans 14 to 14 + 272 = 286 in a panel 300 wide,
    // and the sample ends at 143 + 42 = 185 in a panel 199 high, leaving 14 pixels each time.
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
    // Names are matched to colours by position, so both lists have to follow the same order.
    m_clgColor->setColorNames(colourTableNames());
    m_clgColor->setAccessibleName(QStringLiteral("Default Colors"));
    m_clgColor->setAccessibleDescription(QStringLiteral(
        "Arrow keys choose a cell, Space makes it the text color, B the back color"));

    m_lblInfo = new QLabel(m_panMain);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(15, 88, 272, 46);
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_txtSample = new QTextEdit(m_panMain);
    m_txtSample->setObjectName(QStringLiteral("txtSample"));
    m_txtSample->setGeometry(14, 143, 272, 42);
    m_txtSample->setReadOnly(true);
    // Tab passes over the sample; only a click gives it the focus.
    m_txtSample->setFocusPolicy(Qt::ClickFocus);
    m_txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont sampleFont(QStringLiteral("MS Sans Serif"));
    sampleFont.setPixelSize(15);
    sampleFont.setBold(true);
    m_txtSample->setFont(sampleFont);
    m_txtSample->setPlainText(QStringLiteral("Notes look like this\nin the colours chosen"));
    QTextCursor all(m_txtSample->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Merging changes the alignment alone and leaves the paragraphs' other format properties as
    // they are.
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
    // Keeps OK as the default button even while Cancel has the focus, so Enter accepts there too.
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->setProperty(hintProperty, QStringLiteral("Cancel Changes"));
    connect(m_btnCancel, &QPushButton::clicked, this, &ColourDialog::cancel);

    connect(m_clgColor, &ColourGrid::changed, this, &ColourDialog::colourChanged);
}

void ColourDialog::showCurrentValues()
{
    // Holds back colourChanged() while the indexes are set one after the other; otherwise a
    // half-loaded grid could replace m_colours and be previewed.
    m_changeEnabled = false;
    m_clgColor->setForegroundIndex(m_colours.foreIndex);
    m_clgColor->setBackgroundIndex(m_colours.backIndex);
    // Keyboard movement starts from the cell of the current text colour.
    m_clgColor->setFocusIndex(m_colours.foreIndex);
    m_lblInfo->setText(QStringLiteral("Left-click on a cell to change the default forecolor.\n"
                                      "Right-click on a cell to change the backcolor."));
    showSample();
    m_changeEnabled = true;
    // Must follow createWidgets(), whose setWindowFlags() call would wipe this flag out.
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
    // An inactive or disabled sample would otherwise fall back on other palette colours and
    // misstate the choice.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colourFromRef(m_colours.backColour));
        p.setColor(group, QPalette::Text, colourFromRef(m_colours.foreColour));
    }
    m_txtSample->setPalette(p);
}

void ColourDialog::colourChanged()
{
    if (!m_changeEnabled)
        return;
    // The grid's indexes must be valid positions in colourTable, as they are used directly as
    // subscripts. Until the first change, m_colours keeps the requested colours even if they
    // differ from the table.
    m_colours.foreIndex = std::uint8_t(m_clgColor->foregroundIndex());
    m_colours.backIndex = std::uint8_t(m_clgColor->backgroundIndex());
    m_colours.foreColour = colourTable[m_colours.foreIndex];
    m_colours.backColour = colourTable[m_colours.backIndex];
    showSample();
    if (m_preview)
        m_preview(m_colours);
}

void ColourDialog::cancel()
{
    // m_colours is reset as well as previewed, so colours() also returns the starting values after
    // a cancel.
    m_colours = m_old;
    if (m_preview)
        m_preview(m_colours);
    reject();
}

// The close box keeps the choice, like OK; QDialog alone would reject it.
void ColourDialog::closeEvent(QCloseEvent *event)
{
    // accept() hides the dialog, so the base handler then finds it hidden and does not reject it.
    // A dialog already hidden keeps the result it ended with.
    if (isVisible())
        accept();
    QDialog::closeEvent(event);
}

// Esc is the Cancel button, restoring as it does; QDialog alone would only close.
void ColourDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button reaches cancel(), so the old colours are previewed before the dialog
        // closes.
        m_btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
