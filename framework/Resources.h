// SPDX-License-Identifier: Apache-2.0
// Resource tables that res/ registers at start-up and the framework builds
// menus, accelerators, tool bars and dialogs from. Texts are UTF-8.
#pragma once
#include <vector>

#include "framework/WinTypes.h"

// Menu item flags
constexpr UINT MF_STRING = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
               MF_CHECKED = 0x0008, MF_POPUP = 0x0010, MF_MENUBARBREAK = 0x0020,
               MF_SEPARATOR = 0x0800, MF_HELP = 0x4000;

struct AFX_MENU_ITEM {
    const char* pszText;   // null for a separator; '&' marks the mnemonic, '\t' the key text
    UINT nID;              // command id; 0 for popups and separators
    UINT nFlags;           // MF_ flags
    std::vector<AFX_MENU_ITEM> items;   // the items of a popup
};
struct AFX_MENU {
    UINT nID;
    std::vector<AFX_MENU_ITEM> items;   // the menu bar: popups, or separators between them
};

// Accelerator flags and virtual keys
constexpr BYTE FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;
constexpr WORD VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_ESCAPE = 0x1B, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F3 = 0x72, VK_F6 = 0x75;

struct AFX_ACCEL {
    BYTE fVirt;   // FVIRTKEY | FSHIFT | FCONTROL | FALT | FNOINVERT
    WORD key;     // virtual key ('A'..'Z' are the letters)
    WORD cmd;
};
struct AFX_ACCEL_TABLE {
    UINT nID;
    std::vector<AFX_ACCEL> entries;
};

struct AFX_TOOLBAR {
    UINT nID;
    int nWidth, nHeight;        // button image size
    std::vector<UINT> buttons;  // command ids; 0 is a separator
    // The button images, one after another in a strip, in button order without
    // separators; 0x00RRGGBB pixels, row by row, nWidth * count wide.
    const uint32_t* pBitmap;
};

struct AFX_ICON_IMAGE {
    int nSize;                 // 16 or 32
    const uint32_t* pPixels;   // 0xAARRGGBB, nSize * nSize, row by row
};
struct AFX_ICON {
    UINT nID;
    std::vector<AFX_ICON_IMAGE> images;
};

// Dialog templates: geometry in dialog units.
struct AFX_DIALOG_CONTROL {
    const char* pszClass;   // "BUTTON", "EDIT", "STATIC"
    const char* pszText;    // caption; for an icon control the icon id as "#128"
    int nID;                // -1 for static
    DWORD dwStyle;
    int x, y, cx, cy;
};
struct AFX_DIALOG {
    UINT nID;
    DWORD dwStyle;
    int x, y, cx, cy;
    const char* pszCaption;
    const char* pszFont;    // face name
    int nPointSize;
    std::vector<AFX_DIALOG_CONTROL> controls;
};

// Dialog control styles used by the templates
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_AUTORADIOBUTTON = 0x9, SS_LEFT = 0x0, SS_ICON = 0x3,
                SS_NOPREFIX = 0x80, ES_AUTOHSCROLL = 0x80, DS_MODALFRAME = 0x80,
                DS_SETFONT = 0x40;

void AfxRegisterMenu(const AFX_MENU* pMenu);
void AfxRegisterAccelTable(const AFX_ACCEL_TABLE* pTable);
void AfxRegisterToolBar(const AFX_TOOLBAR* pToolBar);
void AfxRegisterIcon(const AFX_ICON* pIcon);
void AfxRegisterDialog(const AFX_DIALOG* pDialog);

const AFX_MENU* AfxFindMenu(UINT nID);
const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID);
const AFX_TOOLBAR* AfxFindToolBar(UINT nID);
const AFX_ICON* AfxFindIcon(UINT nID);
const AFX_DIALOG* AfxFindDialog(UINT nID);
