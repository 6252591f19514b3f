/*
 * Shows a modal font dialog and hands back what was picked. choose() loads a FontChoice into the
 * widgets with setChoice(), runs the dialog and reads the widgets back with choice(), or returns
 * nothing when it was not accepted. The widgets are the only store of the current choice. Changes
 * to them run updateSample(), which also reads choice(), so the sample shows what confirming would
 * return. The colour box holds the given colours and, when needed, one more for a colour outside
 * that list.
 */
#include "platform/dialogs/font_chooser.h"

#include "platform/dialogs/modal_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color.isValid() ? color : QColor(Qt::transparent));
    return QIcon(pixmap);
}

// Colours compare by their values, whatever colour model (RGB, HSV, ...) they were made in.
int indexOf(const QList<QColor> &colors, const QColor &color)
{
    // An invalid colour matches nothing, not even another invalid one, so fillColors() gives it an
    // entry of its own.
    for (int i = 0; i < colors.size(); ++i) {
        if (color.isValid() && colors[i].isValid() && colors[i].rgba() == color.rgba())
            return i;
    }
    return -1;
}

} // namespace

FontChooser::FontChooser(QList<QColor> colors, QStringList colorNames, QWidget *parent)
    : QDialog(parent), m_colors(std::move(colors)), m_colorNames(std::move(colorNames))
{
    setWindowTitle(QStringLiteral("Font"));
    // Runs after the colour lists are stored, because it fills the colour box from them.
    createWidgets();
}

void FontChooser::createWidgets()
{
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("cboName"));
    m_name->setEditable(true);
    // A typed name can be chosen without Enter adding it to the list of installed families.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems(QFontDatabase::families());
    m_name->setMinimumContentsLength(20);

    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("udwSize"));
    m_size->setRange(minSize, maxSize);

    m_bold = new QCheckBox(QStringLiteral("&Bold"), this);
    m_italic = new QCheckBox(QStringLiteral("&Italic"), this);
    m_underline = new QCheckBox(QStringLiteral("&Underline"), this);
    m_strikeOut = new QCheckBox(QStringLiteral("Stri&keout"), this);
    m_color = new QComboBox(this);
    m_color->setObjectName(QStringLiteral("cboColor"));

    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(220, 70);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto *nameLabel = new QLabel(QStringLiteral("&Font:"), this);
    nameLabel->setBuddy(m_name);
    auto *sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    sizeLabel->setBuddy(m_size);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    colorLabel->setBuddy(m_color);

    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto *effectsLayout = new QGridLayout(effects);
    effectsLayout->addWidget(m_bold, 0, 0);
    effectsLayout->addWidget(m_italic, 0, 1);
    effectsLayout->addWidget(m_underline, 1, 0);
    effectsLayout->addWidget(m_strikeOut, 1, 1);
    effectsLayout->addWidget(colorLabel, 2, 0);
    effectsLayout->addWidget(m_color, 2, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(m_size, 1, 1, Qt::AlignLeft);
    grid->addWidget(effects, 2, 0, 1, 2);
    grid->addWidget(m_sample, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);

    connect(m_name, &QComboBox::currentTextChanged, this, &FontChooser::updateSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontChooser::updateSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &FontChooser::updateSample);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(box, &QCheckBox::toggled, this, &FontChooser::updateSample);
    // An invalid colour matches no list entry, so until setChoice() is called the box ends in
    // "Default".
    fillColors(QColor());
}

void FontChooser::fillColors(const QColor &extra)
{
    // Clearing and filling the box changes its current index, and each change would run
    // updateSample() on a half-filled box.
    const QSignalBlocker block(m_color);
    m_color->clear();
    // There may be fewer names than colours: one without a name is shown by its value, such as
    // "#ff0000". The entry's data holds the colour itself, which choice() reads, so the label is
    // for display only.
    for (int i = 0; i < m_colors.size(); ++i)
        m_color->addItem(swatch(m_colors[i]), m_colorNames.value(i, m_colors[i].name()),
                         m_colors[i]);
    if (indexOf(m_colors, extra) < 0) {
        // Kept so that confirming without touching the colour keeps the text's own colour.
        m_color->addItem(swatch(extra),
                         extra.isValid() ? QStringLiteral("Custom") : QStringLiteral("Default"),
                         extra);
    }
}

void FontChooser::setChoice(const FontChoice &font)
{
    // Comes first because the index set below must refer to the refilled box. The fill starts
    // anew, so an extra colour from an earlier call does not pile up.
    fillColors(font.color);
    m_name->setCurrentText(font.name);
    // The spin box clamps a size outside its range, so choice() can return a different size from
    // the one given.
    m_size->setValue(font.size);
    const int colorIndex = indexOf(m_colors, font.color);
    // A colour outside the list is the last entry: with 16 listed colours it sits at index 16, and
    // count() - 1 is 17 - 1 = 16.
    m_color->setCurrentIndex(colorIndex >= 0 ? colorIndex : m_color->count() - 1);
    m_bold->setChecked(font.bold);
    m_italic->setChecked(font.italic);
    m_underline->setChecked(font.underline);
    m_strikeOut->setChecked(font.strikeOut);
    // A setter whose value does not change emits nothing, and the refill was silent, so the sample
    // could otherwise keep an earlier colour.
    updateSample();
}

FontChoice FontChooser::choice() const
{
    FontChoice font;
    font.name = m_name->currentText().trimmed();
    font.size = m_size->value();
    // The "Default" entry holds an invalid QColor, which goes back to the caller as it is, so text
    // without a colour of its own stays that way.
    font.color = m_color->currentData().value<QColor>();
    font.bold = m_bold->isChecked();
    font.italic = m_italic->isChecked();
    font.underline = m_underline->isChecked();
    font.strikeOut = m_strikeOut->isChecked();
    return font;
}

std::optional<FontChoice> FontChooser::choose(const FontChoice &initial)
{
    setChoice(initial);
    // Closing the dialog by Cancel leaves the widgets changed, which does no harm to the next call
    // since setChoice() sets them all again.
    if (ModalDialog::exec(*this) != QDialog::Accepted)
        return std::nullopt;
    return choice();
}

void FontChooser::updateSample()
{
    const FontChoice font = choice();
    QFont f(font.name);
    f.setPointSize(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    m_sample->setFont(f);
    QPalette pal = m_sample->palette();
    // An invalid colour takes the dialog's own text colour. The label's palette will not do for
    // that, as it may still hold the colour of the previous sample.
    pal.setColor(QPalette::WindowText,
                 font.color.isValid() ? font.color : palette().color(QPalette::WindowText));
    m_sample->setPalette(pal);
}
