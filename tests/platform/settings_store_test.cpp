/*
 * Checks how SettingsStore turns the text of an INI file into values and back. The fixture gives
 * each test a temporary folder. Reading tests write the file by hand and open a store on it, while
 * writing tests sync one store and look at the file or read it through a second store. Failures
 * are told apart by exception type: IoError for the file, another AppError for a value of the
 * wrong kind.
 */
#include "platform/files/settings_store.h"

#include "platform/files/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public ::testing::Test
{
protected:
    // Stops a test before its body if there is no folder to work in.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString fileName() const { return m_dir.filePath("Notes.conf"); }

    // A store over a file written by hand, as another program or an editor might leave it.
    std::unique_ptr<SettingsStore> storeWith(const QByteArray &ini)
    {
        QFile file(fileName());
        // This function returns a value, and GoogleTest's ASSERT macros work only in functions
        // returning void, so a failure is recorded and the test goes on.
        if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
            ADD_FAILURE() << "could not write " << fileName().toStdString();
        // Closing flushes the buffered bytes, so the store opened next finds the whole file.
        file.close();
        return std::make_unique<SettingsStore>(fileName());
    }

    QByteArray fileContents() const
    {
        // A file that can't be opened gives empty bytes, on which the callers' content checks
        // fail.
        QFile file(fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

struct ReadCase
{
    const char *name;
    const char *stored; // the INI text after "Value=", or nullptr when there is no value
    // No value and an empty value differ here: "missing" expects nullopt, "empty" expects an empty
    // text, though the number and boolean readers use their default for both.
    std::optional<QString> text;
    int asInt;       // read with the default -1
    // Reading with both defaults shows where a result came from. For "42" both give true, so the
    // value decided; for "abc" they give true and false, so the default did.
    bool asBool;     // read with the default true
    bool asBoolElse; // read with the default false
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class SettingsReadTest : public SettingsStoreTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(SettingsReadTest, readsTextIntegersAndBooleansByTheRules)
{
    const ReadCase &c = GetParam();
    // The other key keeps the section and the file from being empty when the row has no value.
    QByteArray ini = "[General]\nOther=1\n";
    if (c.stored)
        ini += QByteArray("Value=") + c.stored + '\n';
    auto store = storeWith(ini);

    EXPECT_EQ(store->readText("Value"), c.text);
    EXPECT_EQ(store->readInt("Value", -1), c.asInt);
    EXPECT_EQ(store->readBool("Value", true), c.asBool);
    EXPECT_EQ(store->readBool("Value", false), c.asBoolElse);
}

// Quotes keep the spaces in the INI text: one before the number is accepted, one after it makes it
// no integer. 0x20 is read as 32, and 4294967296 is 2 to the 32nd, too large for an int, so the
// default is used rather than a wrapped 0.
const ReadCase readCases[] = {
    {"missing", nullptr, std::nullopt, -1, true, false},
    {"decimal", "42", "42", 42, true, true},
    {"negative", "-3", "-3", -3, true, true},
    {"zero", "0", "0", 0, false, false},
    {"hexadecimal", "0x20", "0x20", 32, true, true},
    {"hexadecimalZero", "0x0", "0x0", 0, false, false},
    {"leadingSpace", "\" 7\"", " 7", 7, true, true},
    {"trailingSpace", "\"7 \"", "7 ", -1, true, false},
    {"letters", "abc", "abc", -1, true, false},
    {"wordTrueIsNoInteger", "true", "true", -1, true, false},
    {"empty", "", "", -1, true, false},
    {"outOfRange", "4294967296", "4294967296", -1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsReadTest, ::testing::ValuesIn(readCases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(SettingsStoreTest, aValueThatIsNoTextIsAnInvalidDataType)
{
    // In Qt's INI format an unquoted comma makes a list and a leading @ marks a typed value, so
    // none of these is plain text.
    for (const char *stored :
         {"a, b", "1,2", "@ByteArray(abc)", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
          "@Rect(1 2 3 4)", "@Invalid()"}) {
        SCOPED_TRACE(stored);
        auto store = storeWith(QByteArray("[General]\nDriveA=") + stored + '\n');
        // All three readers must refuse such a value instead of returning the default they were
        // given.
        for (int reader = 0; reader < 3; ++reader) {
            try {
                if (reader == 0)
                    store->readText("DriveA");
                else if (reader == 1)
                    store->readInt("DriveA", 0);
                else
                    store->readBool("DriveA", false);
                ADD_FAILURE() << "reader " << reader << " did not throw";
            } catch (const IoError &) {
                // Handlers are tried in order, so this one has to come first: an IoError that is
                // also an AppError would otherwise end up in the handler below.
                ADD_FAILURE() << "reader " << reader << " threw an input/output error";
            } catch (const AppError &e) {
                EXPECT_EQ(e.message(), "Invalid data type for 'DriveA'") << "reader " << reader;
            }
        }
    }
}

TEST_F(SettingsStoreTest, everyTextReadsBackUnchanged)
{
    // Many of these would mean something else if written as they stand: a list, a typed value, an
    // escape, a comment or a section. The last text is given with its length, 3 + 1 + 4 = 8,
    // because it would otherwise end at the zero byte.
    const QStringList texts = {
        "a, b",
        "1,2,3",
        "\"quoted\"",
        "back\\slash",
        "\\n",
        "  leading",
        "trailing  ",
        " ",
        "",
        "@Variant(0)",
        "@ByteArray(x)",
        "@",
        "semi;colon",
        "hash # mark",
        "key=value",
        "line\nbreak",
        "cr\rlf",
        "tab\there",
        "[General]",
        "Grüße, €",
        "日本語",
        "\U0001F600",
        "/media/floppy0",
        "C:\\Notes\\",
        "0x20",
        "\\x41",
        "\"",
        "a\"b",
        "@@",
        "%20 %",
        QString::fromUtf8("nul\0byte", 8),
    };
    {
        SettingsStore store(fileName());
        for (int i = 0; i < texts.size(); ++i)
            store.writeText(QString("Text%1").arg(i), texts[i]);
        store.sync();
    }
    // The first store is gone by now, so this one is opened on the synced file.
    SettingsStore reread(fileName());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reread.readText(QString("Text%1").arg(i)), texts[i]) << texts[i].toStdString();
}

TEST_F(SettingsStoreTest, numbersAndBooleansAreWrittenAsDecimalText)
{
    {
        SettingsStore store(fileName());
        store.writeInt("Left", -20);
        store.writeInt("Colour", 0x00FF00);
        store.writeBool("WordWrap", true);
        store.writeBool("RunMinimized", false);
        store.sync();
    }
    const QByteArray ini = fileContents();
    EXPECT_TRUE(ini.startsWith("[General]\n")) << ini.constData();
    // Each line is matched with its line end, so a longer number would not pass. 0x00FF00 appears
    // as 65280, and booleans as 1 and 0.
    for (const char *line : {"Left=-20\n", "Colour=65280\n", "WordWrap=1\n", "RunMinimized=0\n"})
        EXPECT_TRUE(ini.contains(line)) << line << " in\n" << ini.constData();

    SettingsStore reread(fileName());
    EXPECT_EQ(reread.readText("Left"), "-20");
    EXPECT_EQ(reread.readInt("Colour", 0), 0x00FF00);
    // The defaults are the opposite of the stored values, so falling back to one would show.
    EXPECT_TRUE(reread.readBool("WordWrap", false));
    EXPECT_FALSE(reread.readBool("RunMinimized", true));
}

TEST_F(SettingsStoreTest, anUnwritableLocationFailsTheSync)
{
    // Permission bits do not stop root; a regular file where a folder should be does.
    QFile blocker(m_dir.filePath("x"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SettingsStore store(m_dir.filePath("x/Notes.conf"));
    // Stands outside the try block: writing only records the value, and the failure is expected
    // from sync.
    store.writeInt("Left", 1);
    try {
        store.sync();
        FAIL() << "sync did not throw";
    } catch (const IoError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(SettingsStoreTest, theUserStoreLivesInTheConfigurationFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives empty bytes both for an unset and for an empty variable, so this flag is
    // needed to restore the right one of the two.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Set before the store is constructed, since a store made without a file name takes its place
    // from the environment.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    {
        SettingsStore store;
        store.writeText("DriveA", "/media/floppy0");
        store.sync();
    }
    // Restored before the assertion below, which may leave the test early and would otherwise
    // leave the changed variable to later tests.
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");

    QFile file(m_dir.filePath("Harlix/Notes.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("DriveA=/media/floppy0"));
}

} // namespace
