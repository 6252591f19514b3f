/*
 * Gives a test the program's accessible tree as a screen reader would read it, over buses private
 * to the test. SetUp starts a session bus and keeps the address it prints; accessibleEnv hands
 * that address to the launcher, the program and the Python script that reads the tree, so it is of
 * use only after SetUp. The script prints one JSON object per line, which tree() turns into a flat
 * vector. The searches rely on its order and return indexes, which hold only for the tree they
 * were found in.
 */
#include "accessibility_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");
const QString busLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString treeScript = QStringLiteral(HN_SOURCE_DIR "/tests/e2e/accessibility_tree.py");

QStringList strings(const QJsonValue &v)
{
    QStringList all;
    for (const QJsonValue &s : v.toArray())
        all << s.toString();
    return all;
}

} // namespace

void AccessibilityFixture::SetUp()
{
    for (const QString &tool : {busLauncher, python})
        if (!QFile::exists(tool))
            GTEST_SKIP() << tool.toStdString() << " is not installed";
    if (QProcess::execute(python, {"-c", "import pyatspi"}) != 0)
        GTEST_SKIP() << "pyatspi is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    DesktopFixture::SetUp();
    // A skip or a failed assertion returns only from the base class's SetUp, so its outcome has to
    // be asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;

    // A session bus of the test's own: the bus launcher registers there, and writes the
    // accessibility bus's address on the display's root window too.
    m_sessionBus.setProcessEnvironment(env());
    m_sessionBus.start(QStringLiteral("dbus-daemon"),
                       {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    ASSERT_TRUE(m_sessionBus.waitForStarted());
    QByteArray address;
    // The address can arrive in pieces; it is whole only once its newline has been read.
    ASSERT_TRUE(waitFor([&] {
        m_sessionBus.waitForReadyRead(20);
        address += m_sessionBus.readAllStandardOutput();
        return address.contains('\n');
    })) << "no address from the session bus";
    m_sessionAddress = QString::fromUtf8(address.trimmed());

    m_launcher.setProcessEnvironment(accessibleEnv());
    m_launcher.start(busLauncher, {"--launch-immediately"});
    ASSERT_TRUE(m_launcher.waitForStarted());
    ASSERT_TRUE(waitFor([&] {
        return run("xprop", {"-root", "AT_SPI_BUS"}).contains(QLatin1String("unix:"));
    })) << "the accessibility bus did not come up";
}

void AccessibilityFixture::TearDown()
{
    DesktopFixture::TearDown();
    // The launcher ends the accessibility bus it started, and with it the registry.
    for (QProcess *p : {&m_launcher, &m_sessionBus}) {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, when these may never have
        // been started.
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QProcessEnvironment AccessibilityFixture::accessibleEnv() const
{
    QProcessEnvironment e = env();
    e.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionAddress);
    // An address inherited from the surrounding session would take clients to that session's
    // accessibility bus.
    e.remove("AT_SPI_BUS_ADDRESS");
    // As a screen reader that is running tells it: Qt serves its tree only then.
    e.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return e;
}

void AccessibilityFixture::startAccessibleProgram()
{
    program.setProcessEnvironment(accessibleEnv());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programDir + "/hnotes95", {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_FALSE(waitForWindow("^Harlix Notes 95$").isEmpty());
}

AccessibilityFixture::Tree AccessibilityFixture::tree() const
{
    QProcess p;
    p.setProcessEnvironment(accessibleEnv());
    p.start(python, {treeScript, QStringLiteral("Harlix Notes 95")});
    p.waitForFinished(30000);
    Tree nodes;
    std::vector<int> parents; // the last node seen at each depth
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty())
            continue;
        Node n;
        n.depth = o.value("depth").toInt();
        n.role = o.value("role").toString();
        n.name = o.value("name").toString();
        n.description = o.value("description").toString();
        n.states = strings(o.value("states"));
        n.labelledBy = strings(o.value("labelledBy"));
        n.text = o.value("text").toString();
        if (!o.value("value").isNull())
            n.value = QString::number(o.value("value").toDouble());
        // Cutting the list to this depth forgets the branch just left. With depths 0, 1, 2, 1 the
        // fourth node shrinks it from three entries to two, takes entry 0 as its parent and
        // replaces entry 1 with its own index, 3.
        parents.resize(n.depth + 1);
        n.parent = n.depth > 0 ? parents[n.depth - 1] : -1;
        parents[n.depth] = int(nodes.size());
        nodes.push_back(n);
    }
    return nodes;
}

// The subtree of `under` is the run of deeper nodes right after it; the first node no deeper ends
// it. With -1 the search covers the whole tree. The role must be equal, while the pattern matches
// anywhere in the name unless it is anchored.
std::vector<int> AccessibilityFixture::find(const Tree &tree, const QString &role,
                                            const QRegularExpression &name, int under)
{
    std::vector<int> found;
    for (int i = under + 1; i < int(tree.size()); ++i) {
        if (under >= 0 && tree[i].depth <= tree[under].depth)
            break;
        if (tree[i].role == role && name.match(tree[i].name).hasMatch())
            found.push_back(i);
    }
    return found;
}

// Gives -1 when nothing matches. Passed on as `under`, that -1 widens the next search to the whole
// tree, so it needs a test of its own.
int AccessibilityFixture::first(const Tree &tree, const QString &role, const QString &namePattern,
                                int under)
{
    const std::vector<int> all = find(tree, role, QRegularExpression(namePattern), under);
    return all.empty() ? -1 : all.front();
}

AccessibilityFixture::Tree AccessibilityFixture::waitForNode(const QString &role,
                                                             const QString &namePattern, int ms)
{
    Tree last;
    // Each try runs the script anew and keeps its tree, so a timeout still returns the last one;
    // the caller has to look the node up again.
    waitFor([&] { return first(last = tree(), role, namePattern) >= 0; }, ms);
    return last;
}
