// SPDX-License-Identifier: Apache-2.0
#include "res/VersionInfo.h"

namespace {
// Holds the version numbers and texts in one constant record and hands out a reference to it, so
// that callers read the same data.
constexpr WORD LANG_CHINESE_PRC = 0x0804;
constexpr WORD CODE_PAGE_GBK = 936;

// The version stands both as numbers and as text, so a new version has to be entered in both
// forms.
constexpr AFX_VERSION_INFO s_versionInfo = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    LANG_CHINESE_PRC,
    CODE_PAGE_GBK,
    "Tessery",
    "Tessery 应用程序",
    "1, 0, 0, 1",
    "Tessery",
    "版权所有 (C) 2026",
    "Tessery.EXE",
    "Tessery 应用程序",
    "1, 0, 0, 1",
};
}  // namespace

const AFX_VERSION_INFO& AppVersionInfo() { return s_versionInfo; }
