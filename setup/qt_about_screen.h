#pragma once

#include "platform/services/about_screen.h"
#include "setup/about_box.h"

#include <QPointer>
#include <QString>

// The About box and the flash screen as real windows.
class QtAboutScreen : public AboutScreen
{
public:
    explicit QtAboutScreen(QString applicationTitle) : m_title(std::move(applicationTitle)) {}
    ~QtAboutScreen() override;
    void showAbout() override;
    void showFlash() override;
    void closeFlash() override;

    // The flash screen while it is shown, else null.
    AboutBox *flash() const { return m_flash; }

private:
    QString m_title;
    QPointer<AboutBox> m_flash;
};
