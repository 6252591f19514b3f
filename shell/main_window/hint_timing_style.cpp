/*
 * Answers the tool-tip wake-up delay itself and passes all other style questions on to the base
 * style.
 */
#include "shell/main_window/hint_timing_style.h"

HintTimingStyle::HintTimingStyle(QStyle *base) : QProxyStyle(base) {}

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return wakeUpDelay;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
