#include "setup/setup_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

const QColor grey(128, 128, 128);

struct TitleLine
{
    QPoint shadow;
    QPoint front;
    QColor colour;
};

// Shadow, front and colour of the five lines, from the top.
// clang-format off
const TitleLine titleLines[] = {
    {{217, 20}, {215, 18}, Qt::white},
    {{202, 66}, {199, 63}, QColor(255, 255, 0)},
    {{185, 111}, {183, 109}, QColor(255, 0, 0)},
    {{169, 157}, {167, 154}, QColor(0, 128, 128)},
    {{153, 202}, {150, 200}, QColor(0, 0, 255)},
};
// clang-format on

// Fonts are asked for by their cell height: the ascent and descent together.
QFont withCellHeight(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const int height = QFontMetrics(font).height();
    if (height > 0)
        font.setPixelSize(qMax(1, qRound(double(cellHeight) * cellHeight / height)));
    return font;
}

QFont arial(int cellHeight, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(italic);
    return withCellHeight(font, cellHeight);
}

} // namespace

SetupWindow::SetupWindow(const QString &title, const QString &version)
{
    setObjectName(QStringLiteral("frmSetup"));
    // A title bar with neither buttons nor a system menu: the dialogue alone ends the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle((title + QStringLiteral(" Setup")).left(26));
    QPalette p = palette();
    p.setColor(QPalette::Window, grey);
    setPalette(p);
    setAutoFillBackground(true);
    createLabels(title.left(20), version);
}

void SetupWindow::createLabels(const QString &title, const QString &version)
{
    auto label = [this](const QString &text, const QFont &font, const QColor &colour, QPoint at) {
        auto *l = new QLabel(text, this);
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->adjustSize();
        l->move(at);
        return l;
    };
    const QString letter = title.left(1) + u' ';
    const QFont large = arial(325, false);
    m_title[0] = label(letter, large, Qt::black, {18, -28});
    m_title[1] = label(letter, large, Qt::red, {15, -32});
    const QString line = title + u' ';
    const QFont lineFont = arial(41, true);
    int i = 2;
    for (const TitleLine &t : titleLines) {
        m_title[i++] = label(line, lineFont, Qt::black, t.shadow);
        m_title[i++] = label(line, lineFont, t.colour, t.front);
    }
    if (!arialInstalled())
        for (QLabel *l : m_title)
            l->hide();

    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPixelSize(12);
    m_version = label(title + QStringLiteral(" - Version ") + version, small, Qt::black, {});
    m_version->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

bool SetupWindow::arialInstalled()
{
    // The fonts fontconfig offers in Arial's place when it is missing, with its very measures.
    static const QStringList sameMeasures{
        QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    return sameMeasures.contains(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
                                 Qt::CaseInsensitive);
}

void SetupWindow::exec(const std::function<void()> &dialogue)
{
    QEventLoop loop;
    m_dialogue = [&] {
        dialogue();
        loop.quit();
    };
    showMaximized();
    loop.exec();
    m_dialogue = nullptr;
    hide();
}

void SetupWindow::startDialogue()
{
    if (m_started || !m_dialogue)
        return;
    m_started = true;
    // Out of the event that started it, so that the window is painted behind the questions.
    QTimer::singleShot(0, this, [this] { m_dialogue(); });
}

void SetupWindow::pauseFor(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

void SetupWindow::bringToFront()
{
    raise();
    activateWindow();
}

bool SetupWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        startDialogue();
    return QWidget::event(event);
}

void SetupWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int top = m_version->y();
    painter.fillRect(QRect(QPoint(9, top - 6), QPoint(width() - 19, top - 5)), Qt::black);
    painter.fillRect(QRect(QPoint(10, top - 3), QPoint(width() - 20, top - 2)), Qt::white);
    startDialogue();
}

void SetupWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Seven pixels above the bottom of the client area and twenty from its right edge, which
    // fills the screen.
    m_version->move(width() - m_version->width() - 20, height() - m_version->height() - 7);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    // Every way out goes through the dialogue's own questions.
    if (m_dialogue)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
