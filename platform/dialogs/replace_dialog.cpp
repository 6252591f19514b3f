/*
 * Lays out the replace dialog and turns its buttons into signals; the searching and replacing are
 * left to whoever is connected. The find text governs the three action buttons, which are enabled
 * only while it is not empty. options() and replaceText() read the controls at the moment of the
 * click, so the dialog keeps no copy of the search.
 */
#include "platform/dialogs/replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);
    // CustomizeWindowHint turns off the default window hints, so only the title and the close
    // button are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_findText = new QLineEdit(this);
    findLabel->setBuddy(m_findText);
    auto *replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replaceText = new QLineEdit(this);
    replaceLabel->setBuddy(m_replaceText);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    m_findNext->setDefault(true);
    m_replace = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // The find edit starts empty and textChanged has not fired yet, so the disabled state must be
    // set by hand.
    for (QPushButton *b : {m_findNext, m_replace, m_replaceAll})
        b->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(m_matchCase, 3, 0, 1, 2, Qt::AlignBottom);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_findNext, m_replace, m_replaceAll, m_cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Row 2 holds no widget of its own and takes the spare height, which pushes the check box down
    // beside the last of the buttons spanning rows 0 to 3.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    // The window is held at its size hint and cannot be resized, so the edit's minimum width helps
    // to decide how wide it is.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_findText->setMinimumWidth(200);

    connect(m_findText, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (QPushButton *b : {m_findNext, m_replace, m_replaceAll})
            b->setEnabled(!text.isEmpty());
    });
    connect(m_findNext, &QPushButton::clicked, this, [this] {
        if (!m_findText->text().isEmpty())
            emit findNext(options());
    });
    // Only the new text is sent, without search options, so the receiver has to know for itself
    // what is to be replaced.
    connect(m_replace, &QPushButton::clicked, this, [this] {
        if (!m_findText->text().isEmpty())
            emit replace(replaceText());
    });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] {
        if (!m_findText->text().isEmpty())
            emit replaceAll(options(), replaceText());
    });
    // reject() hides the dialog and emits finished() without deleting it, so it can be shown again
    // with its texts intact. Esc takes the same path.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SearchOptions ReplaceDialog::options() const
{
    return {m_findText->text(), SearchOptions::Direction::Down,
            m_matchCase->isChecked() ? SearchOptions::Case::Match : SearchOptions::Case::Ignore};
}

QString ReplaceDialog::replaceText() const
{
    return m_replaceText->text();
}
