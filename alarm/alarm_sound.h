#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
struct Services;

// The alarm sound of Setup > "&Alarm Sound": none, the system's exclamation sound, or a wave or
// MIDI file the person picks. It works on the two settings values it is given and keeps the check
// mark of the submenu on the choice.
//
// The custom sound is always the chosen file: whenever "Custom Sound ..." is checked, that file
// is what an alarm plays.
class AlarmSound
{
public:
    enum Choice : std::uint8_t
    {
        NoSound = 0,
        WindowsDefault = 1,
        CustomSound = 2
    };
    // The submenu's items in the order of their values.
    using Items = std::array<QAction *, 3>;

    struct Callbacks
    {
        std::function<void()> hideTopmostNotes;
        std::function<void()> showTopmostNotes;
    };

    AlarmSound(std::uint8_t &soundIndex, QString &soundFile, Services &services, Items items,
               Callbacks callbacks);

    // Once the settings are read: a custom file that is gone falls back to "Windows Default"
    // with a message, as does a value no item stands for; then the check mark follows the choice.
    void checkAtStartUp();
    // The handler of the three items, told apart by their position.
    void chooseSound(int position);
    // The sound of a firing alarm, started without waiting for its end. False when the custom
    // sound could not be played; the standard error box has then shown why.
    bool playAlarmSound();

private:
    void chooseCustomSound(std::uint8_t previous);
    void preview();
    void setChecks();

    std::uint8_t &m_soundIndex;
    QString &m_soundFile;
    Services &m_services;
    Items m_items;
    Callbacks m_callbacks;
};
