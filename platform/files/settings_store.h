#pragma once

#include <QString>
#include <memory>
#include <optional>

class QSettings;

// The per-user key/value store: organisation "Harlix", application "Notes", every value kept as
// text. Reading a value that does not read back as text throws
// AppError("Invalid data type for '<name>'"); a failed write throws IoError.
class SettingsStore
{
public:
    // The native per-user store (on Linux ~/.config/Harlix/Notes.conf, honouring XDG_CONFIG_HOME).
    SettingsStore();
    // A store in the given file, for tests.
    explicit SettingsStore(const QString &fileName);
    ~SettingsStore();

    std::optional<QString> readText(const QString &name) const;
    int readInt(const QString &name, int defaultValue) const;    // "0x" prefix is hexadecimal
    bool readBool(const QString &name, bool defaultValue) const; // an integer, true when not 0

    void writeText(const QString &name, const QString &value);
    void writeInt(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    void sync(); // throws IoError when the store could not be written

private:
    std::unique_ptr<QSettings> m_settings;
};
