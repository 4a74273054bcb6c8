// SPDX-License-Identifier: Apache-2.0
// Notification records that child controls send to their parent (WM_NOTIFY).
#pragma once
#include "framework/WndTypes.h"

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

constexpr UINT NM_FIRST = 0u;
constexpr UINT NM_CLICK = NM_FIRST - 2, NM_DBLCLK = NM_FIRST - 3, NM_RETURN = NM_FIRST - 4,
               NM_RCLICK = NM_FIRST - 5, NM_SETFOCUS = NM_FIRST - 7, NM_KILLFOCUS = NM_FIRST - 8;

// Tool tips: the tool window asks its parent for a text.
constexpr UINT TTN_NEEDTEXTA = 0u - 520, TTN_NEEDTEXTW = 0u - 530, TTN_NEEDTEXT = TTN_NEEDTEXTA;
constexpr UINT TTF_IDISHWND = 0x0001;

struct TOOLTIPTEXTA {
    NMHDR hdr;
    char* lpszText;       // a text of the answerer's, used when szText stays empty
    char szText[80];
    UINT uFlags;
    LPARAM lParam;
};
typedef TOOLTIPTEXTA TOOLTIPTEXT;
