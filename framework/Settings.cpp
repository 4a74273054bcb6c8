// SPDX-License-Identifier: Apache-2.0
#include "framework/Settings.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
CString g_strFolder;

// The folder set by the program wins over the environment variable, which wins over the platform's
// configuration folder. An empty value at either step falls through to the next.
QString Folder()
{
    if (!g_strFolder.IsEmpty()) return QString::fromUtf8(g_strFolder.GetString());
    QByteArray env = qgetenv("TESSERY_SETTINGS_DIR");
    if (!env.isEmpty()) return QString::fromUtf8(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Our settings take a few hundred bytes; a file far larger is no settings
// file of ours, and reading it whole (as every read and write of the
// settings would) could stop the program for minutes.
constexpr off_t kMaxSettingsBytes = 1 << 20;

// What a settings path holds. Only a regular file of at most 1 MB is read; a
// missing one reads as empty and may be made; anything else (a pipe, a
// device, a folder, a huge file) is left alone, so that nothing waits on it,
// reads it whole or writes into it.
enum class CPathKind { Missing, Regular, Other };

// Said once for each file, on standard error.
void ReportTooLarge(const QByteArray& path, off_t nSize)
{
    static QSet<QByteArray> s_reported;
    if (s_reported.contains(path)) return;
    s_reported.insert(path);
    std::fprintf(stderr, "tessery: 设置文件 %s 超过 1 MB（%lld 字节），已忽略：不读也不写\n", path.constData(),
                 (long long)nSize);
}

CPathKind KindOf(const QString& strPath)
{
    QByteArray path = QFile::encodeName(strPath);
    struct stat st;
    if (::stat(path.constData(), &st) != 0) return errno == ENOENT ? CPathKind::Missing : CPathKind::Other;
    if (!S_ISREG(st.st_mode)) return CPathKind::Other;
    // Opened without blocking and asked again, in case it changed meanwhile.
    int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return CPathKind::Other;
    bool bRegular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (bRegular && st.st_size > kMaxSettingsBytes) {
        ReportTooLarge(path, st.st_size);
        return CPathKind::Other;
    }
    return bRegular ? CPathKind::Regular : CPathKind::Other;
}

// The settings of one file, or null when it may not be used: to read, it must
// be a regular file; to write, it may also be missing, and the lock file that
// writing takes must be no pipe or device either.
std::unique_ptr<QSettings> OpenFile(const QString& strPath, bool bWrite)
{
    CPathKind kind = KindOf(strPath);
    bool bUsable = bWrite ? kind != CPathKind::Other && KindOf(strPath + ".lock") != CPathKind::Other
                          : kind == CPathKind::Regular;
    if (!bUsable) return nullptr;
    return std::make_unique<QSettings>(strPath, QSettings::IniFormat);
}

// One INI file per organisation and application, like the registry's key tree.
std::unique_ptr<QSettings> Open(const char* pszKey, const char* pszApp, bool bWrite = false)
{
    QString strOrg = QString::fromUtf8(pszKey && *pszKey ? pszKey : "Tessery");
    QString strApp = QString::fromUtf8(pszApp && *pszApp ? pszApp : "Tessery");
    return OpenFile(Folder() + "/" + strOrg + "/" + strApp + ".ini", bWrite);
}

// Section "View" and entry "Zoom" give "View/Zoom", which QSettings stores as Zoom in the group
// [View]. Null parts count as empty.
QString Entry(const char* pszSection, const char* pszEntry)
{
    return QString::fromUtf8(pszSection ? pszSection : "") + "/" + QString::fromUtf8(pszEntry ? pszEntry : "");
}

// Desktop values: the "desktop" file, keys as "Control Panel\desktop" groups.
std::unique_ptr<QSettings> OpenDesktop(bool bWrite = false)
{
    return OpenFile(Folder() + "/Tessery-desktop.ini", bWrite);
}
QString DesktopEntry(const char* pszKeyPath, const char* pszValue)
{
    QString strKey = QString::fromUtf8(pszKeyPath ? pszKeyPath : "");
    // QSettings separates groups with '/', so "Control Panel\desktop" and "DragfullWindows" become
    // "Control Panel/desktop/DragfullWindows".
    strKey.replace('\\', '/');
    return strKey + "/" + QString::fromUtf8(pszValue ? pszValue : "");
}

// A value is bytes (a recent file's name need not be UTF-8): UTF-8 is kept as
// text, readable in the file; anything else as the bytes themselves.
QVariant FromBytes(const char* psz)
{
    QByteArray bytes(psz);
    QString str = QString::fromUtf8(bytes);
    if (str.toUtf8() == bytes) return str;
    return bytes;
}
std::string ToBytes(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().toStdString();
    return v.toString().toUtf8().toStdString();
}

// What a handle from RegOpenKeyEx really points to. It keeps the path as given, and every query
// looks the value up in the file again.
struct CRegKey {
    std::string strPath;
};
}  // namespace

struct HKEY__ {
    int nRoot;
};
// Only the address of this object matters, as the mark of the root. It is no CRegKey, so the
// functions below compare against it before they cast a handle.
static HKEY__ g_hkcu = {1};
const HKEY HKEY_CURRENT_USER = &g_hkcu;

void AfxSetSettingsFolder(const char* pszFolder) { g_strFolder = pszFolder; }
CString AfxGetSettingsFolder() { return CString(Folder().toUtf8().toStdString()); }

CString AfxReadProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                             const char* pszEntry, const char* pszDefault)
{
    auto s = Open(pszKey, pszApp);
    QVariant v = s ? s->value(Entry(pszSection, pszEntry)) : QVariant();
    if (!v.isValid()) return CString(pszDefault);
    return CString(ToBytes(v));
}

int AfxReadProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                      const char* pszEntry, int nDefault)
{
    auto s = Open(pszKey, pszApp);
    bool bOk = false;
    int n = s ? s->value(Entry(pszSection, pszEntry)).toInt(&bOk) : 0;
    // bOk stays false for an unusable file, an absent entry or text that is no number, so "12"
    // gives 12 and "abc" gives nDefault.
    return bOk ? n : nDefault;
}

BOOL AfxWriteProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                           const char* pszEntry, const char* pszValue)
{
    auto s = Open(pszKey, pszApp, true);
    if (!s) return FALSE;
    if (pszValue) s->setValue(Entry(pszSection, pszEntry), FromBytes(pszValue));
    else s->remove(Entry(pszSection, pszEntry));
    s->sync();
    return s->status() == QSettings::NoError;
}

BOOL AfxWriteProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                        const char* pszEntry, int nValue)
{
    auto s = Open(pszKey, pszApp, true);
    if (!s) return FALSE;
    s->setValue(Entry(pszSection, pszEntry), nValue);
    s->sync();
    return s->status() == QSettings::NoError;
}

BOOL AfxReadDesktopValue(const char* pszKeyPath, const char* pszValueName, CString& rValue)
{
    auto s = OpenDesktop();
    QVariant v = s ? s->value(DesktopEntry(pszKeyPath, pszValueName)) : QVariant();
    // rValue keeps what it held when the value is not set, so a caller can preload its default.
    if (!v.isValid()) return FALSE;
    rValue = v.toString().toUtf8().toStdString();
    return TRUE;
}

BOOL AfxWriteDesktopValue(const char* pszKeyPath, const char* pszValueName, const char* pszValue)
{
    auto s = OpenDesktop(true);
    if (!s) return FALSE;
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
    if (!s) return ERROR_FILE_NOT_FOUND;
    QString strGroup = DesktopEntry(pszSubKey, "");
    // DesktopEntry with an empty value name leaves a slash at the end, "Control Panel/desktop/",
    // which is cut off to get the group name.
    strGroup.chop(1);
    s->beginGroup(strGroup);
    // beginGroup accepts any name, so a key counts as existing only when it has a value or a
    // subgroup below it.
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
    // Without a size there is no telling how much fits, so a buffer alone is refused; with
    // neither, the call just tests that the value exists.
    if (!lpcbData) return lpData ? ERROR_MORE_DATA : ERROR_SUCCESS;
    // The capacity is saved before *lpcbData is overwritten with the size needed. For the value
    // "1" that is 2 bytes: a capacity of 1 gives ERROR_MORE_DATA and leaves 2 for the next try.
    unsigned long nHave = *lpcbData;
    *lpcbData = nNeeded;
    if (!lpData) return ERROR_SUCCESS;
    if (nHave < nNeeded) return ERROR_MORE_DATA;
    std::memcpy(lpData, str.GetString(), nNeeded);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    // The root is a static object and must not be deleted. Any other handle is freed here, so it
    // may be closed only once and not used afterwards.
    if (hKey && hKey != HKEY_CURRENT_USER) delete reinterpret_cast<CRegKey*>(hKey);
    return ERROR_SUCCESS;
}
