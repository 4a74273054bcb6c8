// SPDX-License-Identifier: Apache-2.0
// Values of the window layer beyond WinTypes.h: class styles, message numbers,
// DC flags, the framework's own window and command ids. They keep the numbers of
// the platform the program was designed against, so ids in resources match.
#pragma once
#include "framework/WinTypes.h"

// Gives the framework's own code the platform's type names and numbers, so that code and resource
// ids written for that platform keep their meaning. Window, cursor and instance handles are
// pointers to structs that are only declared here, which lets the compiler reject a mix-up of
// handle kinds. Commands, child windows and strings are told apart by id range, so a new id has to
// stay clear of the ranges below. A few values are shared on purpose, for example where one number
// names both a bar and the command for it.
typedef const char* LPCTSTR;
typedef char* LPTSTR;
typedef void* LPVOID;
// As wide as the compiler's long: 32 bits on Windows, 64 on most 64-bit Unix systems. Code that
// needs an exact width, such as a file layout, needs a fixed-width type instead.
typedef long LONG;
// UINT_PTR and INT_PTR are wide enough to carry a pointer through an integer and back; UINT is not
// on a 64-bit build.
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;

// Handles: opaque pointers to the framework's own objects.
struct HWND__;
typedef HWND__* HWND;
struct HCURSOR__;
typedef HCURSOR__* HCURSOR;
// The same type as HCURSOR, so overloads cannot tell an icon from a cursor.
typedef HCURSOR HICON;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
class CBrush;
// A brush handle is the CBrush object's own address, so it is valid only as long as that object
// lives.
typedef CBrush* HBRUSH;

// Yields an integer, not a string pointer as on Windows, and keeps the low 16 bits only: 0x10080
// becomes 0x0080.
#define MAKEINTRESOURCE(i) ((UINT)(WORD)(i))
// A group's type is the single type plus 11, as on the platform: 1 + 11 = 12.
constexpr UINT RT_CURSOR = 1, RT_GROUP_CURSOR = 12;

// Window class styles
constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008,
               CS_OWNDC = 0x0020, CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080,
               CS_NOCLOSE = 0x0200, CS_SAVEBITS = 0x0800;
// Negative, as on the platform, where offsets from zero up address a class's extra bytes.
constexpr int GCL_HBRBACKGROUND = -10, GCL_HCURSOR = -12, GCL_HICON = -14, GCL_STYLE = -26;

// Extended window styles
constexpr DWORD WS_EX_DLGMODALFRAME = 0x1, WS_EX_TOPMOST = 0x8, WS_EX_TOOLWINDOW = 0x80,
                WS_EX_WINDOWEDGE = 0x100, WS_EX_CLIENTEDGE = 0x200, WS_EX_STATICEDGE = 0x20000;

// Messages named in WM_SETCURSOR's message argument
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_SIZE = 0x0005,
               WM_SETFOCUS = 0x0007, WM_PAINT = 0x000F, WM_SETFONT = 0x0030,
               WM_NOTIFY = 0x004E, WM_SETCURSOR = 0x0020, WM_NCHITTEST = 0x0084,
               WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2,
               WM_NCLBUTTONDBLCLK = 0x00A3, WM_NCRBUTTONDOWN = 0x00A4, WM_NCRBUTTONUP = 0x00A5,
               WM_COMMAND = 0x0111, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201,
               WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
               WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MDIACTIVATE = 0x0222,
               WM_CAPTURECHANGED = 0x0215;

// WM_SIZE types
constexpr UINT SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;

// More ShowWindow commands
constexpr int SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_MAXIMIZE = 3,
              SW_SHOWNOACTIVATE = 4, SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_RESTORE = 9,
              SW_SHOWDEFAULT = 10;

// GetDCEx
constexpr DWORD DCX_WINDOW = 0x0001, DCX_CACHE = 0x0002, DCX_CLIPCHILDREN = 0x0008,
                DCX_CLIPSIBLINGS = 0x0010, DCX_PARENTCLIP = 0x0020, DCX_LOCKWINDOWUPDATE = 0x0400;

// Frame window styles
constexpr DWORD FWS_ADDTOTITLE = 0x00008000, FWS_PREFIXTITLE = 0x00004000,
                FWS_SNAPTOBARS = 0x00002000;

// Ids of the framework's own windows
constexpr UINT AFX_IDW_TOOLBAR = 0xE800, AFX_IDW_STATUS_BAR = 0xE801,
               AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_LEFT = 0xE81C,
               AFX_IDW_DOCKBAR_RIGHT = 0xE81D, AFX_IDW_DOCKBAR_BOTTOM = 0xE81E,
               AFX_IDW_DOCKBAR_FLOAT = 0xE81F, AFX_IDW_PANE_FIRST = 0xE900,
               AFX_IDW_PANE_LAST = 0xE9FF, AFX_IDW_MDI_CLIENT = 0xE900;
// Lies above the framework's command ids below, so numbers counted up from here for document
// windows do not run into them.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Framework strings
constexpr UINT AFX_IDS_APP_TITLE = 0xE000, AFX_IDS_IDLEMESSAGE = 0xE001;

// Framework commands
constexpr UINT ID_SEPARATOR = 0;
// The recent-file ids run from 0xE110 to 0xE11F, 16 slots. FILE1 and FIRST are the same number, as
// are FILE16 and LAST, so a longer list needs a new range and not just a new LAST.
constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_CLOSE = 0xE102,
               ID_FILE_SAVE = 0xE103, ID_FILE_SAVE_AS = 0xE104, ID_FILE_PAGE_SETUP = 0xE105,
               ID_FILE_PRINT_SETUP = 0xE106, ID_FILE_PRINT = 0xE107,
               ID_FILE_PRINT_DIRECT = 0xE108, ID_FILE_PRINT_PREVIEW = 0xE109,
               ID_FILE_MRU_FILE1 = 0xE110, ID_FILE_MRU_FILE16 = 0xE11F,
               ID_FILE_MRU_FIRST = 0xE110, ID_FILE_MRU_LAST = 0xE11F;
constexpr UINT ID_EDIT_CLEAR = 0xE120, ID_EDIT_COPY = 0xE122, ID_EDIT_CUT = 0xE123,
               ID_EDIT_PASTE = 0xE125, ID_EDIT_PASTE_LINK = 0xE126,
               ID_EDIT_PASTE_SPECIAL = 0xE127, ID_EDIT_UNDO = 0xE12B;
constexpr UINT ID_WINDOW_NEW = 0xE130, ID_WINDOW_ARRANGE = 0xE131, ID_WINDOW_CASCADE = 0xE132,
               ID_WINDOW_TILE_HORZ = 0xE133, ID_WINDOW_TILE_VERT = 0xE134;
constexpr UINT ID_APP_ABOUT = 0xE140, ID_APP_EXIT = 0xE141;
constexpr UINT ID_NEXT_PANE = 0xE150, ID_PREV_PANE = 0xE151;
// Equal to AFX_IDW_TOOLBAR and AFX_IDW_STATUS_BAR: the command that shows or hides a bar carries
// the bar's window id. Change one and the other has to follow.
constexpr UINT ID_VIEW_TOOLBAR = 0xE800, ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_INDICATOR_EXT = 0xE700, ID_INDICATOR_CAPS = 0xE701,
               ID_INDICATOR_NUM = 0xE702, ID_INDICATOR_SCRL = 0xE703,
               ID_INDICATOR_OVR = 0xE704, ID_INDICATOR_REC = 0xE705;
// Verbs take 0xE210 to 0xE21F, so at most 16 of them have an id; the third verb is 0xE212.
constexpr UINT ID_OLE_INSERT_NEW = 0xE200, ID_OLE_EDIT_LINKS = 0xE201,
               ID_OLE_EDIT_CONVERT = 0xE202, ID_OLE_VERB_FIRST = 0xE210,
               ID_OLE_VERB_LAST = 0xE21F;

// Default position or size of a top-level window
constexpr int CW_USEDEFAULT = (int)0x80000000;
