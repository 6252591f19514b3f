#include "setup/help_browser.h"

#include <QHelpEngineCore>

HelpBrowser::HelpBrowser(QHelpEngineCore &engine, QWidget *parent)
    : QTextBrowser(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("txtTopic"));
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // A page names its style sheet and pictures relative to itself.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() == QLatin1String("qthelp"))
        return m_engine.fileData(url);
    return QTextBrowser::loadResource(type, name);
}
