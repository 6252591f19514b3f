/*
 * Reports marked buttons to assistive technology as radio buttons. Marking sets a dynamic property
 * on the button, and the factory takes on just the buttons that carry it, leaving the others to
 * Qt.
 */
#include "platform/widgets/exclusive_button_accessible.h"

#include <QAbstractButton>

namespace {

const char *const markProperty = "hnExclusiveButton";

} // namespace

ExclusiveButtonAccessible::ExclusiveButtonAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{
}

QAccessibleInterface *ExclusiveButtonAccessible::create(const QString &, QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || !button->property(markProperty).toBool())
        return nullptr;
    return new ExclusiveButtonAccessible(button);
}

void ExclusiveButtonAccessible::mark(QAbstractButton *button)
{
    // A static local is initialised once, so the factory is installed by the first call and not
    // again for later buttons.
    static const bool installed = [] {
        QAccessible::installFactory(&ExclusiveButtonAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
    button->setProperty(markProperty, true);
}

QAbstractButton *ExclusiveButtonAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::State ExclusiveButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
}

QString ExclusiveButtonAccessible::text(QAccessible::Text t) const
{
    // A name set on purpose wins; otherwise the caption serves without its mnemonic sign, so
    // "&Left" is read as "Left".
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return button()->text().remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
}

QStringList ExclusiveButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ExclusiveButtonAccessible::doAction(const QString &actionName)
{
    // A click, unlike setting the checked state, also emits clicked().
    if (actionName == pressAction() && button()->isEnabled())
        button()->click();
}
