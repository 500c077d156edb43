#include "platform/sys/CSettingsStore.h"
#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace {

QString Key(const char* section, const char* entry)
{
    return QString::fromUtf8(section ? section : "") + '/' + QString::fromUtf8(entry ? entry : "");
}

} // namespace

CSettingsStore::CSettingsStore(const char* registryKey, const char* appName, const char* folder)
{
    QString base = (folder && *folder) ? QString::fromUtf8(folder)
                                       : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString file = base + '/' + QString::fromUtf8(registryKey ? registryKey : "") + '/'
        + QString::fromUtf8(appName ? appName : "") + ".ini";
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

CSettingsStore::~CSettingsStore() { Save(); }

CString CSettingsStore::GetFileName() const { return CString(m_settings->fileName().toUtf8().toStdString()); }

QVariant CSettingsStore::Value(const QString& key) const
{
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        if (it->bSection ? key.startsWith(it->key + '/') : key == it->key)
            return it->value.value_or(QVariant());
    }
    return m_settings->value(key);
}

void CSettingsStore::Set(const QString& key, const QVariant& value) { m_changes.push_back({ key, value }); }

UINT CSettingsStore::GetInt(const char* section, const char* entry, int defaultValue) const
{
    QVariant value = Value(Key(section, entry));
    bool ok = false;
    int number = value.toInt(&ok);
    return UINT(ok ? number : defaultValue);
}

CString CSettingsStore::GetString(const char* section, const char* entry, const char* defaultValue) const
{
    QVariant value = Value(Key(section, entry));
    if (!value.isValid())
        return CString(defaultValue);
    return CString(value.toString().toUtf8().toStdString());
}

BOOL CSettingsStore::GetBinary(const char* section, const char* entry, std::vector<BYTE>& bytes) const
{
    bytes.clear();
    QVariant value = Value(Key(section, entry));
    if (!value.isValid())
        return FALSE;
    QByteArray data = value.toByteArray();
    bytes.assign(data.begin(), data.end());
    return TRUE;
}

BOOL CSettingsStore::WriteInt(const char* section, const char* entry, int value)
{
    const QString key = Key(section, entry);
    const QVariant old = Value(key);
    if (!old.isValid() || old.toString() != QString::number(value))
        Set(key, value);
    return TRUE;
}

BOOL CSettingsStore::WriteString(const char* section, const char* entry, const char* value)
{
    // As with the registry: no entry removes the section, no value removes the entry.
    if (!entry) {
        m_changes.push_back({ QString::fromUtf8(section ? section : ""), std::nullopt, true });
        return TRUE;
    }
    const QString key = Key(section, entry);
    const QVariant old = Value(key);
    if (!value) {
        if (old.isValid())
            m_changes.push_back({ key, std::nullopt });
        return TRUE;
    }
    const QString text = QString::fromUtf8(value);
    if (!old.isValid() || old.typeId() != QMetaType::QString || old.toString() != text)
        Set(key, text);
    return TRUE;
}

BOOL CSettingsStore::WriteBinary(const char* section, const char* entry, const BYTE* data, UINT size)
{
    const QString key = Key(section, entry);
    const QByteArray bytes(reinterpret_cast<const char*>(data), data ? qsizetype(size) : 0);
    const QVariant old = Value(key);
    if (!old.isValid() || old.typeId() != QMetaType::QByteArray || old.toByteArray() != bytes)
        Set(key, bytes);
    return TRUE;
}

BOOL CSettingsStore::Save()
{
    if (m_changes.empty())
        return TRUE;
    for (const Change& change : m_changes) {
        if (change.value)
            m_settings->setValue(change.key, *change.value);
        else
            m_settings->remove(change.key);
    }
    m_changes.clear();
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? TRUE : FALSE;
}
