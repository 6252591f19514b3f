/*
 * Keeps settings as text in a QSettings: the integer and boolean methods convert and go through
 * the text ones, so the type check in readText covers every read. The write methods report nothing
 * themselves; a failure to store surfaces from sync().
 */
#include "platform/files/settings_store.h"

#include "platform/files/app_error.h"
#include "platform/text/int_parse.h"

#include <QDir>
#include <QSettings>
#include <QVariant>

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Harlix"), QStringLiteral("Notes")))
{
}

SettingsStore::SettingsStore(const QString &fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
SettingsStore::~SettingsStore() = default;

std::optional<QString> SettingsStore::readText(const QString &name) const
{
    if (!m_settings->contains(name))
        return std::nullopt;
    const QVariant value = m_settings->value(name);
    // What this store writes always reads back as a string; anything else (a list from an
    // unquoted comma, an @Variant or @ByteArray value, a registry number) was put there by
    // someone else.
    if (value.typeId() != QMetaType::QString)
        throw AppError(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value.toString();
}

int SettingsStore::readInt(const QString &name, int defaultValue) const
{
    const auto text = readText(name);
    if (!text)
        return defaultValue;
    // Text that parseInt gives no value for counts like a missing key and yields the default,
    // whereas a value of another type has already thrown.
    return parseInt(*text, HexPrefix::ZeroX).value_or(defaultValue);
}

bool SettingsStore::readBool(const QString &name, bool defaultValue) const
{
    // The default travels as 1 or 0 and comes back unchanged; a stored 2 reads as true.
    return readInt(name, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::writeText(const QString &name, const QString &value)
{
    m_settings->setValue(name, value);
}

void SettingsStore::writeInt(const QString &name, int value)
{
    writeText(name, QString::number(value));
}

void SettingsStore::writeBool(const QString &name, bool value)
{
    writeText(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::sync()
{
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        throw IoError(QStringLiteral("The settings could not be written to %1")
                          .arg(QDir::toNativeSeparators(m_settings->fileName())));
}
