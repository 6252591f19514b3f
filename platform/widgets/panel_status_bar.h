#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

// A status bar of side-by-side panels with centred text, each as wide as it is told rather than
// as a layout would make it. A text wider than its panel is cut at its end with an ellipsis, so
// that it reads from its start.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    PanelStatusBar(int panels, int panelWidth, QWidget *parent = nullptr);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString text(int panel) const;
    void setText(int panel, const QString &text);
    // The text as the panel shows it.
    QString shownText(int panel) const;
    int panelWidth(int panel) const;
    void setPanelWidths(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placePanels();
    void showText(int panel);

    std::vector<QLabel *> m_panels;
    std::vector<QString> m_texts;
    std::vector<int> m_widths;
};
