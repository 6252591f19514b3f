#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A checkable button of an exclusive group told to assistive technology as the radio button it
// acts as: checked or not, and pressed by its default action. Qt would call it a check box, and
// nothing would say that choosing one lets go of the others.
class ExclusiveButtonAccessible : public QAccessibleWidget
{
public:
    explicit ExclusiveButtonAccessible(QAbstractButton *button);

    // For QAccessible::installFactory: an interface for the buttons marked with mark, which must
    // come before anything asks about the button (setting its accessible name does).
    static QAccessibleInterface *create(const QString &className, QObject *object);
    static void mark(QAbstractButton *button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractButton *button() const;
};
