#include "platform/widgets/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const roleProperty = "hnAccessibleRole";

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    // Asked once for each class the object is, most derived first: the first answer is the one.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void AccessibleRole::give(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
}
