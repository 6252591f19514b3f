/*
 * Finds leftover windows by comparing the top-level widgets noted at construction with those
 * present at the call.
 */
#include "tests/support/top_level_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool livesOnOnceMade(const QWidget *w)
{
    return w->inherits("QTipLabel");
}

} // namespace

TopLevelWindows::TopLevelWindows()
{
    // Each QPointer becomes null when its window is deleted, so a later window at the same address
    // still counts as new.
    for (QWidget *w : QApplication::topLevelWidgets())
        m_before.append(w);
}

QStringList TopLevelWindows::leftSince() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (m_before.contains(w) || livesOnOnceMade(w))
            continue;
        left << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                    w->objectName();
    }
    return left;
}
