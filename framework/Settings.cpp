#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>
#include <memory>
#include <string>

namespace {
CString g_strFolder;

QString Folder()
{
    if (!g_strFolder.IsEmpty()) return QString::fromUtf8(g_strFolder.GetString());
    QByteArray env = qgetenv("TESSERY_SETTINGS_DIR");
    if (!env.isEmpty()) return QString::fromUtf8(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// One INI file per organisation and application, like the registry's key tree.
std::unique_ptr<QSettings> Open(const char* pszKey, const char* pszApp)
{
    QString strOrg = QString::fromUtf8(pszKey && *pszKey ? pszKey : "Tessery");
    QString strApp = QString::fromUtf8(pszApp && *pszApp ? pszApp : "Tessery");
    QString strPath = Folder() + "/" + strOrg + "/" + strApp + ".ini";
    return std::make_unique<QSettings>(strPath, QSettings::IniFormat);
}

QString Entry(const char* pszSection, const char* pszEntry)
{
    return QString::fromUtf8(pszSection ? pszSection : "") + "/" + QString::fromUtf8(pszEntry ? pszEntry : "");
}

// Desktop values: the "desktop" file, keys as "Control Panel\desktop" groups.
std::unique_ptr<QSettings> OpenDesktop()
{
    return std::make_unique<QSettings>(Folder() + "/Tessery-desktop.ini", QSettings::IniFormat);
}
QString DesktopEntry(const char* pszKeyPath, const char* pszValue)
{
    QString strKey = QString::fromUtf8(pszKeyPath ? pszKeyPath : "");
    strKey.replace('\\', '/');
    return strKey + "/" + QString::fromUtf8(pszValue ? pszValue : "");
}

struct CRegKey {
    std::string strPath;
};
}  // namespace

struct HKEY__ {
    int nRoot;
};
static HKEY__ g_hkcu = {1};
const HKEY HKEY_CURRENT_USER = &g_hkcu;

void AfxSetSettingsFolder(const char* pszFolder) { g_strFolder = pszFolder; }
CString AfxGetSettingsFolder() { return CString(Folder().toUtf8().toStdString()); }

CString AfxReadProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                             const char* pszEntry, const char* pszDefault)
{
    auto s = Open(pszKey, pszApp);
    QVariant v = s->value(Entry(pszSection, pszEntry));
    if (!v.isValid()) return CString(pszDefault);
    return CString(v.toString().toUtf8().toStdString());
}

int AfxReadProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                      const char* pszEntry, int nDefault)
{
    auto s = Open(pszKey, pszApp);
    bool bOk = false;
    int n = s->value(Entry(pszSection, pszEntry)).toInt(&bOk);
    return bOk ? n : nDefault;
}

BOOL AfxWriteProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                           const char* pszEntry, const char* pszValue)
{
    auto s = Open(pszKey, pszApp);
    if (pszValue) s->setValue(Entry(pszSection, pszEntry), QString::fromUtf8(pszValue));
    else s->remove(Entry(pszSection, pszEntry));
    s->sync();
    return s->status() == QSettings::NoError;
}

BOOL AfxWriteProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                        const char* pszEntry, int nValue)
{
    auto s = Open(pszKey, pszApp);
    s->setValue(Entry(pszSection, pszEntry), nValue);
    s->sync();
    return s->status() == QSettings::NoError;
}

BOOL AfxReadDesktopValue(const char* pszKeyPath, const char* pszValueName, CString& rValue)
{
    auto s = OpenDesktop();
    QVariant v = s->value(DesktopEntry(pszKeyPath, pszValueName));
    if (!v.isValid()) return FALSE;
    rValue = v.toString().toUtf8().toStdString();
    return TRUE;
}

BOOL AfxWriteDesktopValue(const char* pszKeyPath, const char* pszValueName, const char* pszValue)
{
    auto s = OpenDesktop();
    if (pszValue) s->setValue(DesktopEntry(pszKeyPath, pszValueName), QString::fromUtf8(pszValue));
    else s->remove(DesktopEntry(pszKeyPath, pszValueName));
    s->sync();
    return s->status() == QSettings::NoError;
}

LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, unsigned long, unsigned long, HKEY* phkResult)
{
    if (!phkResult) return ERROR_FILE_NOT_FOUND;
    *phkResult = nullptr;
    if (hKey != HKEY_CURRENT_USER || !pszSubKey) return ERROR_FILE_NOT_FOUND;
    auto s = OpenDesktop();
    QString strGroup = DesktopEntry(pszSubKey, "");
    strGroup.chop(1);
    s->beginGroup(strGroup);
    bool bExists = !s->childKeys().isEmpty() || !s->childGroups().isEmpty();
    if (!bExists) return ERROR_FILE_NOT_FOUND;
    *phkResult = reinterpret_cast<HKEY>(new CRegKey{pszSubKey});
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, unsigned long*, unsigned long* lpType,
                        unsigned char* lpData, unsigned long* lpcbData)
{
    if (!hKey || hKey == HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
    CRegKey* pKey = reinterpret_cast<CRegKey*>(hKey);
    CString str;
    if (!AfxReadDesktopValue(pKey->strPath.c_str(), pszValueName, str)) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = REG_SZ;
    unsigned long nNeeded = (unsigned long)str.GetLength() + 1;
    if (!lpcbData) return lpData ? ERROR_MORE_DATA : ERROR_SUCCESS;
    unsigned long nHave = *lpcbData;
    *lpcbData = nNeeded;
    if (!lpData) return ERROR_SUCCESS;
    if (nHave < nNeeded) return ERROR_MORE_DATA;
    std::memcpy(lpData, str.GetString(), nNeeded);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    if (hKey && hKey != HKEY_CURRENT_USER) delete reinterpret_cast<CRegKey*>(hKey);
    return ERROR_SUCCESS;
}
