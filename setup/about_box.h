#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box (frmAbout): a small borderless window with the logo, the title line and the
// contact columns. Without its button it is the flash screen shown while the program starts.
class AboutBox : public QDialog
{
public:
    static inline const QString version = QStringLiteral("2.16");
    static inline const QString contactCaptions =
        QStringLiteral("E-Mail :\nWorld Wide Web :\nPhone :");
    static inline const QString contactValues =
        QStringLiteral("support@example.org\nhttps://www.example.org/notes\n+1 555 0100");

    explicit AboutBox(const QString &applicationTitle, QWidget *parent = nullptr);

    QPushButton *btnClose() const { return m_btnClose; }
    // Each contact value after its caption, as a screen reader says them.
    static QString spokenContacts();
    // The logo, drawn rather than stored, so that it is sharp at every size it is painted.
    static QPixmap logo();

private:
    QPushButton *m_btnClose = nullptr;
};
