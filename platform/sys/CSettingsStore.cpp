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

CSettingsStore::~CSettingsStore() = default;

CString CSettingsStore::GetFileName() const { return CString(m_settings->fileName().toUtf8().toStdString()); }

UINT CSettingsStore::GetInt(const char* section, const char* entry, int defaultValue) const
{
    QVariant value = m_settings->value(Key(section, entry));
    bool ok = false;
    int number = value.toInt(&ok);
    return UINT(ok ? number : defaultValue);
}

CString CSettingsStore::GetString(const char* section, const char* entry, const char* defaultValue) const
{
    QVariant value = m_settings->value(Key(section, entry));
    if (!value.isValid())
        return CString(defaultValue);
    return CString(value.toString().toUtf8().toStdString());
}

BOOL CSettingsStore::GetBinary(const char* section, const char* entry, std::vector<BYTE>& bytes) const
{
    bytes.clear();
    QVariant value = m_settings->value(Key(section, entry));
    if (!value.isValid())
        return FALSE;
    QByteArray data = value.toByteArray();
    bytes.assign(data.begin(), data.end());
    return TRUE;
}

BOOL CSettingsStore::WriteInt(const char* section, const char* entry, int value)
{
    m_settings->setValue(Key(section, entry), value);
    return Flush();
}

BOOL CSettingsStore::WriteString(const char* section, const char* entry, const char* value)
{
    // As with the registry: no entry removes the section, no value removes the entry.
    if (!entry)
        m_settings->remove(QString::fromUtf8(section ? section : ""));
    else if (!value)
        m_settings->remove(Key(section, entry));
    else
        m_settings->setValue(Key(section, entry), QString::fromUtf8(value));
    return Flush();
}

BOOL CSettingsStore::WriteBinary(const char* section, const char* entry, const BYTE* data, UINT size)
{
    m_settings->setValue(Key(section, entry), QByteArray(reinterpret_cast<const char*>(data), data ? qsizetype(size) : 0));
    return Flush();
}

BOOL CSettingsStore::Flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? TRUE : FALSE;
}
