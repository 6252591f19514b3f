/*
 * Lays out labels by hand inside a status bar, left to right, and shortens their texts to fit.
 * Each panel's full text is kept apart from what its label shows, so the shortening can be worked
 * out afresh whenever the width, the font or the text changes.
 */
#include "platform/widgets/panel_status_bar.h"

#include <QEvent>
#include <QLabel>

PanelStatusBar::PanelStatusBar(int panels, int panelWidth, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panels; ++i) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // The three vectors run in parallel: one index names the same panel in each.
        m_panels.push_back(label);
        m_texts.emplace_back();
        m_widths.push_back(panelWidth);
    }
    placePanels();
}

QString PanelStatusBar::text(int panel) const
{
    return panel >= 0 && panel < panelCount() ? m_texts[panel] : QString();
}

void PanelStatusBar::setText(int panel, const QString &text)
{
    if (panel < 0 || panel >= panelCount())
        return;
    m_texts[panel] = text;
    showText(panel);
}

QString PanelStatusBar::shownText(int panel) const
{
    return panel >= 0 && panel < panelCount() ? m_panels[panel]->text() : QString();
}

int PanelStatusBar::panelWidth(int panel) const
{
    return panel >= 0 && panel < panelCount() ? m_widths[panel] : 0;
}

void PanelStatusBar::setPanelWidths(int width)
{
    // A negative width counts as 0.
    for (int &w : m_widths)
        w = std::max(0, width);
    placePanels();
}

void PanelStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
}

void PanelStatusBar::changeEvent(QEvent *event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placePanels();
}

void PanelStatusBar::placePanels()
{
    int x = 0;
    for (int i = 0; i < panelCount(); ++i) {
        // Panels of width 100 start at 0, 100, 200. The geometry must be set before showText,
        // which measures the label.
        m_panels[i]->setGeometry(x, 1, m_widths[i], std::max(0, height() - 1));
        showText(i);
        x += m_widths[i];
    }
}

void PanelStatusBar::showText(int panel)
{
    // Centred, a text wider than its panel would lose both ends: the start of a date is what
    // tells it.
    QLabel *label = m_panels[panel];
    // The frame is already outside contentsRect; the margin is taken off once for each side.
    const int room = label->contentsRect().width() - 2 * label->margin();
    label->setText(label->fontMetrics().elidedText(m_texts[panel], Qt::ElideRight, room));
}
