// SPDX-License-Identifier: Apache-2.0
// Dialog templates: 100, the About dialog; 130, the entry of the box type
// that the view's one-box setting keeps; 131 and 132, what Edit → Find looks
// for and the offset Edit → Go to offset goes to.
#include "res/ResourceParts.h"

#include "framework/Resources.h"
#include "res/resource.h"

namespace {
// A modal frame with caption and system menu, using the template's font.
constexpr DWORD MODAL_DIALOG = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(MODAL_DIALOG == 0x80C800C0, "modal dialog style");

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD ICON_STYLE = CHILD | SS_ICON;
constexpr DWORD TEXT_STYLE = CHILD | WS_GROUP | SS_LEFT;
constexpr DWORD EDIT_STYLE = CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD DEFAULT_BUTTON = CHILD | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON;
constexpr DWORD BUTTON = CHILD | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD RADIO = CHILD | WS_TABSTOP | BS_AUTORADIOBUTTON;

AFX_DIALOG AboutDialog()
{
    return AFX_DIALOG{IDD_ABOUTBOX, MODAL_DIALOG, 0, 0, 235, 55, "关于 Quillmap", "宋体", 9, {
        {"STATIC", "#128", IDC_STATIC, ICON_STYLE, 11, 17, 21, 21},
        {"STATIC", "Quillmap 0.1.3b 版", IDC_STATIC, TEXT_STYLE | SS_NOPREFIX, 43, 15, 119, 8},
        {"BUTTON", "确定", IDOK, DEFAULT_BUTTON, 178, 7, 50, 14},
    }};
}

// The edit control comes first so that it has the focus when the dialog opens.
AFX_DIALOG BoxFilterDialog()
{
    return AFX_DIALOG{IDD_BOXFILTER, MODAL_DIALOG, 0, 0, 186, 58, "设定节点类型", "宋体", 9, {
        {"STATIC", "节点类型(&T):", IDC_STATIC, TEXT_STYLE, 7, 11, 50, 8},
        {"EDIT", "", (int)IDC_BOXTYPE, EDIT_STYLE, 60, 8, 119, 14},
        {"BUTTON", "确定", IDOK, DEFAULT_BUTTON, 73, 37, 50, 14},
        {"BUTTON", "取消", IDCANCEL, BUTTON, 129, 37, 50, 14},
    }};
}
// Each label stands before the control its key gives the focus to; the text
// comes first, so that it has the focus when the dialog opens.
AFX_DIALOG FindDialog()
{
    return AFX_DIALOG{IDD_FIND, MODAL_DIALOG, 0, 0, 250, 100, "查找", "宋体", 9, {
        {"STATIC", "内容(&N):", IDC_STATIC, TEXT_STYLE, 7, 10, 48, 8},
        {"EDIT", "", (int)IDC_FIND_TEXT, EDIT_STYLE, 58, 7, 185, 14},
        {"STATIC", "字段名(&M):", IDC_STATIC, TEXT_STYLE, 7, 28, 48, 8},
        {"EDIT", "", (int)IDC_FIND_FIELDNAME, EDIT_STYLE, 58, 25, 185, 14},
        {"STATIC", "查找方式:", IDC_STATIC, TEXT_STYLE, 7, 46, 48, 8},
        {"BUTTON", "节点类型(&T)", (int)IDC_FIND_TYPE, RADIO | WS_GROUP, 58, 45, 52, 10},
        {"BUTTON", "路径(&P)", (int)IDC_FIND_PATH, RADIO, 112, 45, 42, 10},
        {"BUTTON", "字段(&D)", (int)IDC_FIND_FIELD, RADIO, 156, 45, 42, 10},
        {"BUTTON", "字节(&B)", (int)IDC_FIND_BYTES, RADIO, 200, 45, 43, 10},
        {"STATIC", "", (int)IDC_FIND_HINT, TEXT_STYLE | SS_NOPREFIX, 7, 61, 236, 8},
        {"BUTTON", "查找(&F)", IDOK, DEFAULT_BUTTON, 137, 79, 50, 14},
        {"BUTTON", "取消", IDCANCEL, BUTTON, 193, 79, 50, 14},
    }};
}

AFX_DIALOG GotoOffsetDialog()
{
    return AFX_DIALOG{IDD_GOTO_OFFSET, MODAL_DIALOG, 0, 0, 186, 66, "转到偏移", "宋体", 9, {
        {"STATIC", "偏移(&O):", IDC_STATIC, TEXT_STYLE, 7, 11, 50, 8},
        {"EDIT", "", (int)IDC_GOTO_OFFSET, EDIT_STYLE, 60, 8, 119, 14},
        {"STATIC", "十进制，或以 0x 开头的十六进制", IDC_STATIC, TEXT_STYLE | SS_NOPREFIX, 60, 26, 119, 8},
        {"BUTTON", "确定", IDOK, DEFAULT_BUTTON, 73, 45, 50, 14},
        {"BUTTON", "取消", IDCANCEL, BUTTON, 129, 45, 50, 14},
    }};
}
}  // namespace

void RegisterAppDialogs()
{
    static const AFX_DIALOG s_dialogs[] = {AboutDialog(), BoxFilterDialog(), FindDialog(), GotoOffsetDialog()};
    for (const AFX_DIALOG& dialog : s_dialogs) AfxRegisterDialog(&dialog);
}
