/*
 * Filters the events of the whole application and swallows tool-tip events while hints are off.
 */
#include "shell/main_window/application_hints.h"

#include "shell/main_window/hint_timing_style.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>

ApplicationHints::ApplicationHints(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ApplicationHints::~ApplicationHints()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ApplicationHints::setTimings()
{
    if (qobject_cast<HintTimingStyle *>(QApplication::style()))
        return;
    // The proxy owns its base style and setStyle replaces the current one, so the base is a new
    // style made from the current one's name.
    QApplication::setStyle(
        new HintTimingStyle(QStyleFactory::create(QApplication::style()->name())));
}

bool ApplicationHints::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled && event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}
