/*
 * Checks how AlarmSound keeps the stored choice (0 no sound, 1 the Windows default, 2 a custom
 * file) in step with three checkable actions, the file dialog and the player. The services are
 * fakes, while the sound files really exist in a temporary folder. A choice passes through
 * checkAtStartUp() or chooseSound(), which may correct it, and playAlarmSound() then acts on it.
 * The tests read the results from the index and file name they share with the object, and from
 * what the fakes recorded.
 */
#include "alarm/alarm_sound.h"

#include "tests/support/fake_services.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString notFound = QStringLiteral("could not be found. Please select another one.");
const QString refusal = QStringLiteral("Cannot use this file. Please select another one.");

class AlarmSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only a checkable action can be checked, and checked() relies on that state.
        for (QAction &item : items)
            item.setCheckable(true);
    }

    // Built on first use, so a test can set the index and the file beforehand. The object works on
    // the fixture's own variables: what a test assigns later is seen by the next call, and what
    // AlarmSound changes shows in soundIndex and soundFile.
    AlarmSound &alarm()
    {
        if (!m_alarm)
            m_alarm = std::make_unique<AlarmSound>(
                soundIndex, soundFile, fakes.services,
                AlarmSound::Items{&items[0], &items[1], &items[2]},
                AlarmSound::Callbacks{[this] { ++hides; }, [this] { ++shows; }});
        return *m_alarm;
    }

    // The position of the one checked item, -1 for none or several.
    int checked() const
    {
        // Since several checked items give -1, a match with a position also proves that the other
        // two are off.
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            if (items[i].isChecked()) {
                if (found >= 0)
                    return -1;
                found = i;
            }
        }
        return found;
    }

    // Four bytes are no playable sound, but they make the file exist, and the fake player accepts
    // or refuses it on the test's word. Returns the full path.
    QString put(const QString &name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
        return f.fileName();
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : fakes.messages->shown)
            texts << box.text;
        return texts;
    }

    QTemporaryDir dir;
    FakeServices fakes;
    std::uint8_t soundIndex = AlarmSound::WindowsDefault;
    QString soundFile;
    QAction items[3];
    int hides = 0;
    int shows = 0;

private:
    // Declared last and so destroyed first, while the variables and actions it was given still
    // exist.
    std::unique_ptr<AlarmSound> m_alarm;
};

TEST_F(AlarmSoundTest, theStartUpCheckKeepsAUsableChoiceAndFallsBackFromAnyOther)
{
    // A custom choice without a usable file becomes 1 with a message, and a name that leads
    // nowhere is cleared. Index 7 lies outside 0 to 2 and is corrected silently, with the file
    // name left in place.
    const struct
    {
        const char *name;
        std::uint8_t index;
        const char *file; // "@" stands for a file that exists
        std::uint8_t expectedIndex;
        bool fileKept;
        bool message;
    } rows[] = {
        {"a fresh installation", 1, "", 1, true, false},
        {"no sound, with an earlier file", 0, "@", 0, true, false},
        {"a custom file that is there", 2, "@", 2, true, false},
        {"a custom file that is gone", 2, "gone.WAV", 1, false, true},
        {"a custom sound without a file", 2, "", 1, true, true},
        {"a folder instead of a file", 2, ".", 1, false, true},
        {"a hand-edited value", 7, "@", 1, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeServices fresh;
        std::uint8_t index = row.index;
        const QString file = QLatin1String(row.file) == QLatin1String("@") ? put("kept.WAV")
                             : *row.file ? dir.filePath(QLatin1String(row.file))
                                         : QString();
        QString stored = file;
        AlarmSound sound(index, stored, fresh.services, {&items[0], &items[1], &items[2]}, {});
        sound.checkAtStartUp();
        EXPECT_EQ(index, row.expectedIndex);
        EXPECT_EQ(stored, row.fileKept ? file : QString());
        EXPECT_EQ(checked(), row.expectedIndex);
        // Nothing is opened before the first alarm or preview needs it.
        EXPECT_TRUE(fresh.sound->opened.isEmpty());
        if (row.message) {
            EXPECT_EQ(fresh.sound->beeps, 1);
            ASSERT_EQ(fresh.messages->shown.size(), 1u);
            EXPECT_EQ(fresh.messages->shown[0].kind, MessageBoxes::Kind::Error);
            // For the row without a file the middle line is empty: "The sound file", a blank line,
            // then the notFound text.
            EXPECT_EQ(fresh.messages->shown[0].text,
                      QStringLiteral("The sound file\n") + file + QLatin1Char('\n') + notFound);
        } else {
            EXPECT_EQ(fresh.sound->beeps, 0);
            EXPECT_TRUE(fresh.messages->shown.empty());
        }
    }
}

TEST_F(AlarmSoundTest, noSoundAndWindowsDefaultMoveTheCheckAndKeepTheFile)
{
    soundIndex = AlarmSound::CustomSound;
    soundFile = put("bell.WAV");
    alarm().checkAtStartUp();
    // These two choices need no file, so no dialog opens and nothing is hidden. The name stays
    // stored for a later return to the custom sound.
    for (int position : {0, 1, 0}) {
        alarm().chooseSound(position);
        EXPECT_EQ(soundIndex, position);
        EXPECT_EQ(checked(), position);
    }
    EXPECT_EQ(soundFile, dir.filePath(QStringLiteral("bell.WAV")));
    EXPECT_TRUE(fakes.openDialog->seen.empty());
    EXPECT_EQ(hides, 0);
}

TEST_F(AlarmSoundTest, aPickedSoundIsPreviewedAndTheDialogKeepsItsSettings)
{
    const QString picked = put("chime.MID");
    fakes.openDialog->picks = {picked};
    // The hide callback must have run by the time the dialog opens, since windows left up could
    // cover it.
    fakes.openDialog->whileShown = [this] { EXPECT_EQ(hides, 1) << "the dialog is covered"; };
    alarm().chooseSound(AlarmSound::CustomSound);

    ASSERT_EQ(fakes.openDialog->seen.size(), 1u);
    EXPECT_EQ(fakes.openDialog->seen[0].title, QStringLiteral("Open a custom alarm sound"));
    EXPECT_EQ(fakes.openDialog->seen[0].filter,
              QStringLiteral("Wave Sound (*.WAV)|*.WAV|MIDI Sequence (*.MID)|*.MID|"));
    EXPECT_EQ(fakes.openDialog->seen[0].defaultExtension, QStringLiteral("WAV"));
    const OpenDialog::Options options = fakes.openDialog->options;
    EXPECT_FALSE(options.hideReadOnly);
    EXPECT_TRUE(options.pathMustExist);
    EXPECT_TRUE(options.fileMustExist);

    // The preview doubles as the test of the file: it is played once, and the choice stands
    // because that worked.
    EXPECT_EQ(fakes.sound->played, QStringList{picked});
    EXPECT_EQ(soundFile, picked);
    EXPECT_EQ(soundIndex, AlarmSound::CustomSound);
    EXPECT_EQ(checked(), AlarmSound::CustomSound);
    EXPECT_TRUE(fakes.messages->shown.empty());
    EXPECT_EQ(shows, 1);
}

TEST_F(AlarmSoundTest, aRefusedFileFallsBackToWindowsDefault)
{
    fakes.sound->refuseWith = QStringLiteral("Unknown WAVE format");
    fakes.openDialog->picks = {put("notes.WAV")};
    alarm().chooseSound(AlarmSound::CustomSound);

    EXPECT_EQ(fakes.sound->beeps, 1);
    ASSERT_EQ(fakes.messages->shown.size(), 1u);
    EXPECT_EQ(fakes.messages->shown[0].kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(fakes.messages->shown[0].buttons, MessageBoxes::Buttons::Ok);
    // The player's own reason, "Unknown WAVE format", gives way to the fixed text. The name is
    // dropped, so the choice cannot stay on custom and goes to 1.
    EXPECT_EQ(fakes.messages->shown[0].text, refusal);
    EXPECT_EQ(soundFile, QString());
    EXPECT_EQ(soundIndex, AlarmSound::WindowsDefault);
    EXPECT_EQ(checked(), AlarmSound::WindowsDefault);
    EXPECT_EQ(shows, 1);
}

TEST_F(AlarmSoundTest, cancellingKeepsTheFileChosenBeforeAndTheAlarmPlaysIt)
{
    // The same run, and a later one that started on another choice: either way the file stays.
    for (std::uint8_t before : {AlarmSound::CustomSound, AlarmSound::NoSound}) {
        SCOPED_TRACE(int(before));
        soundIndex = before;
        soundFile = put("bell.WAV");
        fakes.sound->played.clear();
        alarm().checkAtStartUp();
        // With no picks the fake dialog counts as cancelled. In the second round the choice still
        // moves from 0 to 2, because the stored file exists.
        alarm().chooseSound(AlarmSound::CustomSound);
        EXPECT_EQ(soundIndex, AlarmSound::CustomSound);
        EXPECT_EQ(checked(), AlarmSound::CustomSound);
        EXPECT_EQ(soundFile, dir.filePath(QStringLiteral("bell.WAV")));
        EXPECT_TRUE(fakes.sound->played.isEmpty());
        EXPECT_TRUE(alarm().playAlarmSound());
        EXPECT_EQ(fakes.sound->played, QStringList{soundFile});
    }
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(shows, 2);
}

TEST_F(AlarmSoundTest, cancellingWithNoFileToFallBackOnKeepsTheChoiceBefore)
{
    // With an empty name or a missing file, custom would have nothing to play, so the choice stays
    // at 0. The stored name is left alone even when its file is gone.
    for (const QString &file : {QString(), dir.filePath(QStringLiteral("deleted.WAV"))}) {
        soundIndex = AlarmSound::NoSound;
        soundFile = file;
        alarm().chooseSound(AlarmSound::CustomSound);
        EXPECT_EQ(soundIndex, AlarmSound::NoSound);
        EXPECT_EQ(checked(), AlarmSound::NoSound);
        EXPECT_EQ(soundFile, file);
    }
    EXPECT_EQ(shows, hides);
}

TEST_F(AlarmSoundTest, withoutAnAudioOutputAPickedFileIsKeptAndTheReasonShown)
{
    // A missing device says nothing about the file, so the file is kept, unlike a refused one, and
    // the device's own message is shown without a beep.
    fakes.sound->deviceError = QStringLiteral("No available audio device");
    const QString picked = put("chime.WAV");
    fakes.openDialog->picks = {picked};
    alarm().chooseSound(AlarmSound::CustomSound);
    EXPECT_EQ(fakes.messages->standardErrors, QStringList{fakes.sound->deviceError});
    EXPECT_TRUE(fakes.messages->shown.empty());
    EXPECT_EQ(fakes.sound->beeps, 0);
    EXPECT_EQ(soundFile, picked);
    EXPECT_EQ(checked(), AlarmSound::CustomSound);
}

TEST_F(AlarmSoundTest, anAlarmSoundsTheChoice)
{
    soundFile = put("bell.WAV");
    soundIndex = AlarmSound::NoSound;
    // Silence counts as success: true means that nothing failed, not that something was heard.
    EXPECT_TRUE(alarm().playAlarmSound());
    EXPECT_EQ(fakes.sound->beeps, 0);
    EXPECT_TRUE(fakes.sound->played.isEmpty());

    soundIndex = AlarmSound::WindowsDefault;
    EXPECT_TRUE(alarm().playAlarmSound());
    EXPECT_EQ(fakes.sound->beeps, 1);
    EXPECT_TRUE(fakes.sound->played.isEmpty());

    soundIndex = AlarmSound::CustomSound;
    EXPECT_TRUE(alarm().playAlarmSound());
    EXPECT_EQ(fakes.sound->played, QStringList{soundFile});
    EXPECT_FALSE(fakes.cursor->busy);
    EXPECT_TRUE(fakes.messages->standardErrors.isEmpty());
}

TEST_F(AlarmSoundTest, aCustomSoundThatFailsAtAlarmTimeSaysWhyOnce)
{
    soundIndex = AlarmSound::CustomSound;
    soundFile = put("bell.WAV");
    fakes.sound->refuseWith = QStringLiteral("Couldn't open bell.WAV");
    // Here the player's own reason is shown instead of the fixed refusal, and false reports the
    // failure to the caller.
    EXPECT_FALSE(alarm().playAlarmSound());
    EXPECT_EQ(fakes.messages->standardErrors, QStringList{fakes.sound->refuseWith});
    EXPECT_FALSE(fakes.cursor->busy);
    // The choice stands: the file may be back for the next alarm.
    EXPECT_EQ(soundIndex, AlarmSound::CustomSound);
}

} // namespace
