#include "setup/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int designedHeight = 301;
constexpr int clientWidth = 380;
constexpr int heightCut = 54;

// Starts from the application's font, so the family follows the system. The size is in pixels, not
// points, so that text keeps fitting the fixed rectangles at other screen resolutions.
QFont sansFont(int pixels, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *textLabel(QWidget *parent, const QString &name, const QRect &bounds, int pixels, bool bold,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setFont(sansFont(pixels, bold));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

} // namespace

AboutBox::AboutBox(const QString &applicationTitle, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + applicationTitle);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFixedSize(clientWidth, designedHeight - heightCut);

    // The silver panel with its lowered inner bevel, hidden until the window is built.
    auto *panAll = new QFrame(this);
    panAll->setObjectName(QStringLiteral("panAll"));
    panAll->setGeometry(rect());
    panAll->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panAll->setLineWidth(2);
    panAll->setContentsMargins(4, 4, 4, 4);
    QPalette silver = panAll->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    panAll->setPalette(silver);
    panAll->setAutoFillBackground(true);
    panAll->hide();

    // Border 4 plus bevel 2 on every side, with the bevel itself drawn 2 pixels inside.
    auto *white = new QLabel(panAll);
    white->setObjectName(QStringLiteral("lblWhite"));
    white->setGeometry(8, 8, clientWidth - 16, height() - 16);
    white->setAutoFillBackground(true);
    white->setPalette(QPalette(Qt::white));

    auto *imgHarlix = new QLabel(panAll);
    imgHarlix->setObjectName(QStringLiteral("imgHarlix"));
    imgHarlix->setGeometry(17, 15, 185, 52);
    imgHarlix->setPixmap(logo());
    imgHarlix->setAccessibleName(QStringLiteral("Harlix"));

    QLabel *title = textLabel(panAll, QStringLiteral("lblTitle"), QRect(-1, 69, 381, 72), 15, true,
                              Qt::AlignHCenter);
    title->setText(applicationTitle + QStringLiteral(" - Version ") + version);
    QLabel *captions = textLabel(panAll, QStringLiteral("lblContactCaptions"),
                                 QRect(0, 126, 154, 71), 12, false, Qt::AlignRight);
    captions->setText(contactCaptions);
    QLabel *values = textLabel(panAll, QStringLiteral("lblContactValues"), QRect(159, 126, 221, 71),
                               12, false, Qt::AlignLeft);
    values->setText(contactValues);
    // The columns line up for the eye only; read one after the other, no value would be heard
    // with its caption.
    captions->setAccessibleName(QStringLiteral("Contact"));
    values->setAccessibleName(spokenContacts());

    m_btnClose = new QPushButton(QStringLiteral("OK"), panAll);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(312, 16, 48, 25);
    m_btnClose->setDefault(true);
    m_btnClose->setAutoDefault(true);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    panAll->show();
}

QString AboutBox::spokenContacts()
{
    const QStringList captions = contactCaptions.split(QLatin1Char('\n'));
    const QStringList values = contactValues.split(QLatin1Char('\n'));
    QStringList lines;
    for (qsizetype i = 0; i < captions.size() && i < values.size(); ++i)
        lines << captions[i] + QLatin1Char(' ') + values[i];
    return lines.join(QStringLiteral(", "));
}

QPixmap AboutBox::logo()
{
    QPixmap picture(185, 52);
    // A new pixmap has undefined contents, so it is filled before anything is painted.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // A note sheet with a folded corner, then the maker's name beside it.
    const QColor paper(255, 236, 110), edge(150, 120, 20), ink(20, 40, 120);
    QPainterPath sheet;
    sheet.moveTo(6, 4);
    sheet.lineTo(36, 4);
    sheet.lineTo(46, 14);
    sheet.lineTo(46, 48);
    sheet.lineTo(6, 48);
    sheet.closeSubpath();
    p.setPen(QPen(edge, 1.5));
    p.setBrush(paper);
    p.drawPath(sheet);
    p.setBrush(edge.lighter(150));
    p.drawPolygon(QPolygonF({QPointF(36, 4), QPointF(36, 14), QPointF(46, 14)}));
    p.setPen(QPen(ink, 2));
    // Lines at y = 22, 28, 34 and 40; the last one stops at x = 28, like the end of a paragraph.
    for (int y = 22; y <= 40; y += 6)
        p.drawLine(12, y, y == 40 ? 28 : 40, y);

    QFont name = QApplication::font();
    name.setPixelSize(30);
    name.setBold(true);
    name.setItalic(true);
    p.setFont(name);
    p.setPen(ink);
    p.drawText(QRect(54, 0, 131, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Harlix"));
    p.setPen(QPen(edge, 3));
    p.drawLine(56, 42, 178, 42);
    return picture;
}
