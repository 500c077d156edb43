// The application's profile: its settings under the registry key, and the recent-file list kept there.
#include "platform/sys/CSettingsStore.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/app/CWinApp.h"

#include <algorithm>
#include <cstring>

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The profile name is a copy of the application's name as it is now; a later change of
    // m_pszAppName doesn't reach it.
    SetOwnedString(m_pszRegistryKey, lpszRegistryKey);
    SetOwnedString(m_pszProfileName, m_pszAppName);
    m_settings.reset(); // the next access opens the store under the new key
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// Opens the store on first use, named by the profile name, else the application's name, else
// "kel". SetRegistryKey destroys the store, so don't hold the reference across that call.
CSettingsStore& CWinApp::GetSettingsStore()
{
    if (!m_settings) {
        LPCTSTR name = m_pszProfileName ? m_pszProfileName : m_pszAppName;
        m_settings = std::make_unique<CSettingsStore>(m_pszRegistryKey ? m_pszRegistryKey : "", name ? name : "kel");
    }
    return *m_settings;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return GetSettingsStore().GetInt(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return GetSettingsStore().GetString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return GetSettingsStore().WriteInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return GetSettingsStore().WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    // Both outputs are cleared before the lookup, so a missing value leaves null and 0 behind.
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    // The buffer gets at least one byte: an empty value still answers TRUE with a non-null pointer
    // and a size of 0, and the caller deletes it like any other.
    std::vector<BYTE> bytes;
    if (!GetSettingsStore().GetBinary(lpszSection, lpszEntry, bytes))
        return FALSE;
    *ppData = new BYTE[std::max<size_t>(bytes.size(), 1)];
    std::copy(bytes.begin(), bytes.end(), *ppData);
    *pBytes = UINT(bytes.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return GetSettingsStore().WriteBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A second call replaces the list without writing the old one. With nMaxMRU 0 there is no
    // list, and OnUpdateRecentFileMenu disables the menu item; 20 is cut to 16, the number of
    // mapped command ids.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList
        = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", int(std::min(nMaxMRU, 16u)));
    m_pRecentFileList->ReadList();
}

// ExitInstance calls this before AfxWinMain saves the settings store, so the list gets into that
// save.
void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}
