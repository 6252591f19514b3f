/*
 * Builds a fixed-size paragraph dialog, fills it from a request and reports edits to a preview
 * callback while it is open. A click, toggle or slider move ends in a handler that writes one
 * field of m_paragraph and passes it on through previewChange(). m_paragraphBackup stays as
 * received, and cancel() plays it back field by field before rejecting. While showCurrentValues()
 * fills the widgets, m_loading holds the handlers off, so that opening the dialog previews
 * nothing. Tags and hints travel as dynamic properties, which the handlers and setHintsShown()
 * read back.
 */
#include "note/paragraph_dialog.h"

#include "platform/widgets/exclusive_button_accessible.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

const char *const tagProperty = "Tag";
const char *const hintProperty = "hint";

// The alignment buttons carry their alignment as their Tag.
constexpr int tagLeft = 0;
constexpr int tagRight = 1;
constexpr int tagCenter = 2;

// Track bars carry which indent they set.
constexpr int tagFirstIndent = 1;
// The two sets of tags overlap (1 is both tagRight and tagFirstIndent), so a tag has meaning only
// for the handler of its own kind of widget: alignFrom() for buttons, indentFrom() for bars.
constexpr int tagRightIndent = 2;

ParaAttributes::Alignment alignmentOfTag(int tag)
{
    switch (tag) {
    case tagRight:
        return ParaAttributes::Alignment::Right;
    case tagCenter:
        return ParaAttributes::Alignment::Center;
    // tagLeft lands here, and so would a button without a tag, whose missing property reads as 0.
    default:
        return ParaAttributes::Alignment::Left;
    }
}

// 15 x 15 monochrome pictures of four text lines, long and short by turns, set flush left,
// centred or flush right.
QIcon alignmentGlyph(int tag, const QColor &ink)
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    for (int i = 0; i < 4; ++i) {
        const int length = i % 2 == 0 ? 13 : 8;
        int x = 1;
        if (tag == tagCenter)
            x = (15 - length) / 2;
        else if (tag == tagRight)
            x = 14 - length;
        p.fillRect(x, 2 + i * 3, length, 2, ink);
    }
    return QIcon(pixmap);
}

// Stores the hint without showing it and returns the widget in its own type, so that a new widget
// can be wrapped where it is created. The tooltip can't be the store, since setHintsShown(false)
// empties it.
template <class W> W *withHint(W *widget, const char *hint)
{
    widget->setProperty(hintProperty, QString::fromLatin1(hint));
    return widget;
}

} // namespace

ParagraphDialog::ParagraphDialog(const ParagraphDialogService::Request &request,
                                 ParagraphDialogService::Preview preview, QWidget *parent)
    : QDialog(parent), m_preview(std::move(preview)), m_paragraphBackup(request.paragraph),
      m_paragraph(request.paragraph)
{
    setWindowTitle(QStringLiteral("Format Selected Paragraph"));
    createWidgets();
    showCurrentValues(request.indentLimit);
    setHintsShown(request.hints);
}

void ParagraphDialog::createWidgets()
{
    setFixedSize(300, 214);
    // A fixed dialog border: a title and a close box, nothing to minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_grpAlignment = new QGroupBox(QStringLiteral("  Align Paragraph  "), this);
    // The blanks set the caption off from the frame's line; a screen reader need not read them.
    m_grpAlignment->setAccessibleName(QStringLiteral("Align Paragraph"));
    m_grpAlignment->setGeometry(8, 6, 136, 58);
    m_group1 = new QButtonGroup(this);
    m_group1->setExclusive(true);
    const struct
    {
        QToolButton **button;
        const char *name;
        const char *hint;
        int tag;
    } buttons[] = {
        {&m_btnLeft, "btnLeft", "Align Left", tagLeft},
        {&m_btnCenter, "btnCenter", "Center", tagCenter},
        {&m_btnRight, "btnRight", "Align Right", tagRight},
    };
    int x = 14;
    for (const auto &b : buttons) {
        auto *button = withHint(new QToolButton(m_grpAlignment), b.hint);
        ExclusiveButtonAccessible::mark(button);
        button->setObjectName(QString::fromLatin1(b.name));
        // Named with hints off as well: the glyphs alone tell a screen reader nothing.
        button->setAccessibleName(QString::fromLatin1(b.hint));
        button->setProperty(tagProperty, b.tag);
        button->setCheckable(true);
        button->setIcon(alignmentGlyph(b.tag, palette().color(QPalette::ButtonText)));
        button->setIconSize(QSize(15, 15));
        button->setGeometry(x, 22, 30, 26);
        x += 38;
        m_group1->addButton(button);
        // clicked comes once for a press and not for setChecked(); toggled would come twice for a
        // change, from the button let go and from the one pressed.
        connect(button, &QToolButton::clicked, this, [this, button] { alignFrom(button); });
        *b.button = button;
    }

    m_chkBullet =
        withHint(new QCheckBox(QStringLiteral("Bulle&t Paragraph"), this), "Bullet Paragraph");
    m_chkBullet->setObjectName(QStringLiteral("chkBullet"));
    m_chkBullet->setGeometry(160, 30, 132, 22);
    connect(m_chkBullet, &QCheckBox::toggled, this, &ParagraphDialog::toggleBullet);

    m_grpIndents = new QGroupBox(QStringLiteral("  Indents  "), this);
    m_grpIndents->setAccessibleName(QStringLiteral("Indents"));
    m_grpIndents->setGeometry(8, 70, 284, 100);
    const struct
    {
        QLabel **label;
        QSlider **bar;
        const char *caption;
        const char *spoken;
        const char *name;
        const char *hint;
        int tag;
        int y;
    } bars[] = {
        {&m_lblIndentLeft, &m_trbIndentLeft, "&Left", "Left Indent", "trbIndentLeft",
         "Left-Indent Paragraph", tagFirstIndent, 22},
        {&m_lblIndentRight, &m_trbIndentRight, "&Right", "Right Indent", "trbIndentRight",
         "Right-Indent Paragraph", tagRightIndent, 60},
    };
    for (const auto &b : bars) {
        auto *bar = withHint(new QSlider(Qt::Horizontal, m_grpIndents), b.hint);
        bar->setObjectName(QString::fromLatin1(b.name));
        bar->setAccessibleName(QString::fromLatin1(b.spoken));
        bar->setProperty(tagProperty, b.tag);
        bar->setPageStep(5);
        bar->setTickInterval(10);
        bar->setTickPosition(QSlider::TicksAbove);
        bar->setGeometry(52, b.y, 222, 32);
        auto *label = new QLabel(QString::fromLatin1(b.caption), m_grpIndents);
        label->setBuddy(bar);
        label->setGeometry(12, b.y + 8, 38, 18);
        connect(bar, &QSlider::valueChanged, this, [this, bar] {
            describeIndent(bar);
            indentFrom(bar);
        });
        *b.label = label;
        *b.bar = bar;
    }

    m_btnSet = withHint(new QPushButton(QStringLiteral("OK"), this), "Accept Changes");
    m_btnSet->setObjectName(QStringLiteral("btnSet"));
    m_btnSet->setGeometry(136, 180, 75, 25);
    m_btnSet->setDefault(true);
    connect(m_btnSet, &QPushButton::clicked, this, &QDialog::accept);

    m_btnCancel = withHint(new QPushButton(QStringLiteral("Cancel"), this), "Cancel Changes");
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(217, 180, 75, 25);
    // Without this, Cancel would become the default button when it gets the focus, and Enter would
    // press it instead of OK.
    m_btnCancel->setAutoDefault(false);
    connect(m_btnCancel, &QPushButton::clicked, this, &ParagraphDialog::cancel);
}

void ParagraphDialog::showCurrentValues(int indentLimit)
{
    // setChecked() and setValue() send toggled and valueChanged as they run; with the flag set,
    // toggleBullet() and indentFrom() return before they touch m_paragraph or call the preview.
    m_loading = true;
    switch (m_paragraphBackup.alignment) {
    case ParaAttributes::Alignment::Left:
        m_btnLeft->setChecked(true);
        break;
    case ParaAttributes::Alignment::Right:
        m_btnRight->setChecked(true);
        break;
    case ParaAttributes::Alignment::Center:
        m_btnCenter->setChecked(true);
        break;
    }
    if (m_paragraphBackup.numbering == ParaAttributes::Numbering::Bullet)
        m_chkBullet->setChecked(true);
    // The range comes before the values, because setValue() clamps to it and a new slider ends at
    // 99: with a limit of 200, an indent of 150 would otherwise be cut to 99.
    for (QSlider *bar : {m_trbIndentLeft, m_trbIndentRight})
        bar->setMaximum(indentLimit);
    m_trbIndentLeft->setValue(m_paragraphBackup.firstIndent);
    // The right bar runs backwards: with a limit of 200 and an indent of 30 it stands at 170. An
    // indent of 250 gives -50, which is clamped to 0, while m_paragraph keeps the 250.
    m_trbIndentRight->setValue(m_trbIndentRight->maximum() - m_paragraphBackup.rightIndent);
    // valueChanged doesn't come when a bar stays at its initial 0, so both descriptions are set
    // here explicitly.
    for (QSlider *bar : {m_trbIndentLeft, m_trbIndentRight})
        describeIndent(bar);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_loading = false;
}

void ParagraphDialog::setHintsShown(bool on)
{
    // The search goes down into the group boxes as well. Widgets without the hint property, such
    // as the captions, keep the tooltip they have.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QVariant hint = w->property(hintProperty);
        if (hint.isValid())
            w->setToolTip(on ? hint.toString() : QString());
    }
}

void ParagraphDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void ParagraphDialog::alignFrom(QToolButton *sender)
{
    if (m_loading)
        return;
    sender->setChecked(true);
    if (QAbstractButton *down = m_group1->checkedButton()) {
        m_paragraph.alignment = alignmentOfTag(down->property(tagProperty).toInt());
        previewChange(ParagraphDialogService::Field::Alignment);
    }
}

void ParagraphDialog::toggleBullet()
{
    if (m_loading)
        return;
    m_paragraph.numbering = m_chkBullet->isChecked() ? ParaAttributes::Numbering::Bullet
                                                     : ParaAttributes::Numbering::None;
    previewChange(ParagraphDialogService::Field::Numbering);
}

// A bar's position alone is a bare number, and the right bar's runs against its indent: a screen
// reader is told the indent it stands for, with its unit.
void ParagraphDialog::describeIndent(QSlider *bar)
{
    const int points = bar == m_trbIndentRight ? bar->maximum() - bar->value() : bar->value();
    bar->setAccessibleDescription(QString::number(points) + QStringLiteral(" points"));
}

void ParagraphDialog::indentFrom(QSlider *sender)
{
    if (m_loading)
        return;
    switch (sender->property(tagProperty).toInt()) {
    case tagFirstIndent:
        m_paragraph.firstIndent = m_trbIndentLeft->value();
        previewChange(ParagraphDialogService::Field::FirstIndent);
        break;
    case tagRightIndent:
        m_paragraph.rightIndent = m_trbIndentRight->maximum() - m_trbIndentRight->value();
        previewChange(ParagraphDialogService::Field::RightIndent);
        break;
    }
}

void ParagraphDialog::cancel()
{
    // Restored first, since previewChange() sends m_paragraph. Every field in the list is sent,
    // changed or not, and reject() comes last, so the old paragraph is previewed before the dialog
    // closes.
    m_paragraph = m_paragraphBackup;
    for (ParagraphDialogService::Field field : ParagraphDialogService::fields)
        previewChange(field);
    reject();
}

void ParagraphDialog::previewChange(ParagraphDialogService::Field changed)
{
    // The whole paragraph goes along with the name of the one field that changed, so that the
    // receiver can set that field alone. With an empty callback m_paragraph is still kept up to
    // date.
    if (m_preview)
        m_preview(changed, m_paragraph);
}

// The close box keeps the changes, like OK; QDialog alone would reject them.
void ParagraphDialog::closeEvent(QCloseEvent *event)
{
    // accept() hides the dialog, so QDialog::closeEvent() below finds it hidden and does not
    // reject it.
    if (isVisible())
        accept();
    QDialog::closeEvent(event);
}

// Esc is the Cancel button, restoring as it does; QDialog alone would only close.
void ParagraphDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
