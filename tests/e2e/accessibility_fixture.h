#pragma once

#include "desktop_fixture.h"

#include <QRegularExpression>
#include <vector>

// The real program on a desktop of its own with a private accessibility bus, as a screen reader
// finds it: a session bus of the test's own, the bus launcher on it (which starts the
// accessibility bus and its registry), and the program's tree read over AT-SPI.
class AccessibilityFixture : public DesktopFixture
{
public:
    struct Node
    {
        int depth = 0;
        int parent = -1; // index in the tree; -1 for an application
        QString role;
        QString name;
        QString description;
        QStringList states;
        QString value;
        QString text; // the start of what its text interface reads
        QStringList labelledBy;
        bool has(const char *state) const { return states.contains(QLatin1String(state)); }
    };
    using Tree = std::vector<Node>;

protected:
    void SetUp() override;
    void TearDown() override;

    QProcessEnvironment accessibleEnv() const;
    void startAccessibleProgram();
    // Every object of the program's windows, parents before their children.
    Tree tree() const;
    // The indexes of the nodes of that role whose name matches, within the subtree of `under`.
    static std::vector<int> find(const Tree &tree, const QString &role,
                                 const QRegularExpression &name, int under = -1);
    static int first(const Tree &tree, const QString &role, const QString &namePattern,
                     int under = -1);
    // Waits for a tree in which the node is there; the last tree read.
    Tree waitForNode(const QString &role, const QString &namePattern, int ms = 15000);

private:
    QProcess m_sessionBus, m_launcher;
    QString m_sessionAddress;
};
