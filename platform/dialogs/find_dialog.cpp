/*
 * Builds the modeless find dialog and turns its fields into SearchOptions. Typing switches Find
 * Next on or off, and a click on it gathers the fields through options() and emits findNext. The
 * search itself is left to whoever is connected, and the dialog stays open for the next one.
 */
#include "platform/dialogs/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    // CustomizeWindowHint turns off the default title bar hints, so only the title and the close
    // button are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_findText = new QLineEdit(this);
    label->setBuddy(m_findText);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    m_up = new QRadioButton(QStringLiteral("&Up"), direction);
    m_down = new QRadioButton(QStringLiteral("&Down"), direction);
    m_down->setChecked(true);
    auto *directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(m_up);
    directionRow->addWidget(m_down);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    // Enter in the text field presses the default button, so it searches like a click once there
    // is text.
    m_findNext->setDefault(true);
    // The field starts empty and textChanged comes only with a change, so the first state is set
    // by hand.
    m_findNext->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_findText, 0, 1, 1, 2);
    grid->addWidget(m_matchCase, 1, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(direction, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 2, 1);
    grid->setColumnStretch(1, 1);
    // Holds the dialog at its size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_findText->setMinimumWidth(200);

    connect(m_findText, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_findNext->setEnabled(!text.isEmpty()); });
    connect(m_findNext, &QPushButton::clicked, this, [this] {
        if (!m_findText->text().isEmpty())
            emit findNext(options());
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SearchOptions FindDialog::options() const
{
    return {m_findText->text(),
            m_up->isChecked() ? SearchOptions::Direction::Up : SearchOptions::Direction::Down,
            m_matchCase->isChecked() ? SearchOptions::Case::Match : SearchOptions::Case::Ignore};
}
