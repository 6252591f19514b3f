#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every build's program folder is a distribution: the executables and our own files beside them.
TEST(DistributionTest, theProgramFolderHoldsTheDistributionFilesAsWritten)
{
    const QString program = QFileInfo(QStringLiteral(HN_EXECUTABLE)).absolutePath();
    EXPECT_EQ(QFileInfo(QStringLiteral(HN_SETUP_EXECUTABLE)).absolutePath(), program);
    for (const char *name : {"READ_ME.1ST", "FILE_ID.DIZ", "VENDINFO.DIZ", "1.___", "2.___"}) {
        const QByteArray source =
            contents(QStringLiteral(HN_SOURCE_DIR "/dist/") + QLatin1String(name));
        ASSERT_FALSE(source.isEmpty()) << name;
        EXPECT_EQ(contents(program + u'/' + QLatin1String(name)), source) << name;
    }
}

// A short description in the form archive lists show: at most 10 lines of at most 45 characters.
TEST(DistributionTest, theFileDescriptionKeepsToItsClassicSize)
{
    const QStringList lines =
        QString::fromUtf8(contents(QStringLiteral(HN_SOURCE_DIR "/dist/FILE_ID.DIZ")))
            .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 1);
    EXPECT_LE(lines.size(), 10);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 45) << qPrintable(line);
}

// The installer's starter runs the program beside it in installer mode, from its own folder,
// wherever it is started from.
TEST(DistributionTest, setupStartsTheProgramBesideItInInstallerMode)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("from a \"disk\" $1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString setup = folder + QStringLiteral("/setup");
    ASSERT_TRUE(QFile::copy(QStringLiteral(HN_SETUP_EXECUTABLE), setup));
    const QString record = root.filePath(QStringLiteral("started"));
    {
        // The program's stand-in says how it was started.
        QFile program(folder + QStringLiteral("/hnotes95"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Written aside and renamed, so that the record appears whole.
        const QByteArray to = "'" + QFile::encodeName(record) + "'";
        program.write("#!/bin/sh\n{ printf '%s\\n' \"$@\"; pwd; } > " + to + ".tmp && mv " + to +
                      ".tmp " + to + "\n");
        program.close();
        ASSERT_TRUE(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    }
    QProcess p;
    p.setWorkingDirectory(root.path());
    p.start(setup, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(contents(record)), QStringLiteral("SETUP\n") + folder + u'\n');
}

} // namespace
