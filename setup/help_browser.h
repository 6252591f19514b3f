#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

// Shows the pages of a help file: qthelp:// addresses are read from the help engine.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    HelpBrowser(QHelpEngineCore &engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHelpEngineCore &m_engine;
};
