// SPDX-License-Identifier: Apache-2.0
// The per-user settings store standing in for the registry: the
// application's own settings under its key, and read-only desktop values.
//
// Settings live in INI files of the user's (QSettings): "<key>/<application>.ini"
// and, for the desktop values, "Tessery-desktop.ini", in the settings folder.
// A file is read only when it is a regular file, and written only when it is
// one or does not exist yet: a pipe, a device or a folder in its place counts
// as absent and is never waited on or written into. Tests point the store at a
// folder of their own with AfxSetSettingsFolder (or the variable
// TESSERY_SETTINGS_DIR) so they never touch the user's real settings.
#pragma once
#include "framework/String.h"

// The folder that holds the settings files; empty restores the default.
void AfxSetSettingsFolder(const char* pszFolder);
CString AfxGetSettingsFolder();

// Application settings under organisation pszKey, application pszApp, section and entry.
CString AfxReadProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                             const char* pszEntry, const char* pszDefault);
int AfxReadProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                      const char* pszEntry, int nDefault);
BOOL AfxWriteProfileString(const char* pszKey, const char* pszApp, const char* pszSection,
                           const char* pszEntry, const char* pszValue);
BOOL AfxWriteProfileInt(const char* pszKey, const char* pszApp, const char* pszSection,
                        const char* pszEntry, int nValue);

// A desktop value below the user's root, e.g. ("Control Panel\\desktop",
// "DragfullWindows"). FALSE when the key or the value is not set.
BOOL AfxReadDesktopValue(const char* pszKeyPath, const char* pszValueName, CString& rValue);
// Sets (or with null removes) a desktop value; FALSE when it cannot be kept.
BOOL AfxWriteDesktopValue(const char* pszKeyPath, const char* pszValueName, const char* pszValue);

// Registry-style reading of one text value below the user's root.
typedef struct HKEY__* HKEY;
extern const HKEY HKEY_CURRENT_USER;
typedef long LSTATUS;
constexpr LSTATUS ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_MORE_DATA = 234;
constexpr unsigned long KEY_QUERY_VALUE = 0x0001, KEY_READ = 0x20019;
constexpr unsigned long REG_SZ = 1;
LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, unsigned long ulOptions, unsigned long samDesired,
                     HKEY* phkResult);
// Copies the value with its terminating zero into lpData when it fits in
// *lpcbData bytes (else ERROR_MORE_DATA); *lpcbData becomes the size needed.
LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, unsigned long* lpReserved,
                        unsigned long* lpType, unsigned char* lpData, unsigned long* lpcbData);
LSTATUS RegCloseKey(HKEY hKey);
