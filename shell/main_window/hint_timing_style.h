#pragma once

#include <QProxyStyle>

// The application's style with the program's hint timing: a hint appears 500 ms after the
// pointer comes to rest. (How long it stays is each widget's tool-tip duration, 10000 ms.)
class HintTimingStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int wakeUpDelay = 500;
    static constexpr int displayTime = 10000;

    explicit HintTimingStyle(QStyle *base = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
