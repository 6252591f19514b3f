#pragma once

#include <QObject>

// The application-wide hint switch: while it is off no widget of the program shows a hint.
class ApplicationHints : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationHints(QObject *parent = nullptr);
    ~ApplicationHints() override;

    // Gives the application the program's hint timing (once per process).
    static void setTimings();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_enabled = true;
};
