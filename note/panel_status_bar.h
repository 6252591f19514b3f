#pragma once

#include <QStatusBar>
#include <vector>

class QLabel;

// A status bar of side-by-side panels with centred text, each as wide as it is told rather than
// as a layout would make it.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    PanelStatusBar(int panels, int panelWidth, QWidget *parent = nullptr);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString text(int panel) const;
    void setText(int panel, const QString &text);
    int panelWidth(int panel) const;
    void setPanelWidths(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();

    std::vector<QLabel *> m_panels;
    std::vector<int> m_widths;
};
