// SPDX-License-Identifier: Apache-2.0
// Menus: 128 while no document window is open, 129 while one is active, and
// 6 while an embedded object is edited in place (the object's own menus are
// merged between the two separators of its menu bar).
#include "res/ResourceParts.h"

#include "framework/Resources.h"
#include "res/resource.h"

namespace {
// Describes the menu bars as nested values and registers them with the framework. Small builders
// make items, separators and popups; functions for whole popups are used in more than one bar, so
// an edit there shows in each of them. Text after a tab only displays a key: the key itself works
// through the accelerator tables, and both need changing together. Within a popup the letters
// marked with & differ, which a new item has to respect.
AFX_MENU_ITEM Item(const char* pszText, UINT nID, UINT nFlags = MF_STRING)
{
    // The flags passed replace the default and are not added to it. MF_GRAYED alone still makes a
    // text item, because MF_STRING is zero on the platform.
    return AFX_MENU_ITEM{pszText, nID, nFlags, {}};
}
AFX_MENU_ITEM Separator() { return AFX_MENU_ITEM{nullptr, 0, MF_SEPARATOR, {}}; }
// A popup has no command of its own, hence id 0. The items are taken by value and moved in, so
// nested popups are not copied again here.
AFX_MENU_ITEM Popup(const char* pszText, std::vector<AFX_MENU_ITEM> items)
{
    return AFX_MENU_ITEM{pszText, 0, MF_POPUP, std::move(items)};
}

// The library puts the recent-file list in place of this greyed item.
AFX_MENU_ITEM RecentFiles() { return Item("最近文件", ID_FILE_MRU_FILE1, MF_GRAYED); }

// Used by the bars with and without a document window, so its commands have to make sense in both
// states.
AFX_MENU_ITEM ViewPopup()
{
    return Popup("查看(&V)", {
        Item("工具栏(&T)", ID_VIEW_TOOLBAR),
        Item("状态栏(&S)", ID_VIEW_STATUS_BAR),
        Item("数据浏览条(&B)", ID_VIEW_BOXTREEBAR),
        Item("节点详情(&D)", ID_VIEW_BOXDETAILSBAR),
        Item("样本(&M)", ID_VIEW_SAMPLESBAR),
        Item("按标准结构解析(&I)", ID_VIEW_STANDARD_RULES),
        Item("查找结果(&R)", ID_VIEW_FINDRESULTSBAR),
        Item("问题(&P)", ID_VIEW_PROBLEMSBAR),
        Item("按字节比例(&Y)", ID_VIEW_BYTEMAP),
    });
}

// Used by the document bar and the in-place bar. The Ctrl keys it shows for N, O, S and P are in
// both accelerator tables, so they hold in either state; another key shown here would need an
// entry in both.
AFX_MENU_ITEM DocumentFilePopup()
{
    return Popup("文件(&F)", {
        Item("新建(&N)\tCtrl+N", ID_FILE_NEW),
        Item("打开(&O)...\tCtrl+O", ID_FILE_OPEN),
        // The C stays 关闭's here, as it was.
        Item("比较(&B)…", ID_FILE_COMPARE),
        Item("关闭(&C)", ID_FILE_CLOSE),
        Item("保存(&S)\tCtrl+S", ID_FILE_SAVE),
        Item("另存为(&A)...", ID_FILE_SAVE_AS),
        Separator(),
        Item("打印(&P)...\tCtrl+P", ID_FILE_PRINT),
        Item("打印预览(&V)", ID_FILE_PRINT_PREVIEW),
        Item("打印设置(&R)...", ID_FILE_PRINT_SETUP),
        Separator(),
        RecentFiles(),
        Separator(),
        Item("退出(&X)", ID_APP_EXIT),
    });
}

AFX_MENU_ITEM WindowPopup()
{
    return Popup("窗口(&W)", {
        Item("新建窗口(&N)", ID_WINDOW_NEW),
        Item("层叠(&C)", ID_WINDOW_CASCADE),
        Item("平铺(&T)", ID_WINDOW_TILE_HORZ),
        Item("排列图标(&A)", ID_WINDOW_ARRANGE),
        Separator(),
        Item("全部关闭(&L)", ID_WINDOW_CLOSE_ALL),
    });
}

// Its File popup is written out separately because closing, saving and printing need a document. A
// command meant for both states has to be added here and in DocumentFilePopup.
AFX_MENU MainFrameMenu()
{
    return AFX_MENU{IDR_MAINFRAME, {
        Popup("文件(&F)", {
            Item("新建(&N)\tCtrl+N", ID_FILE_NEW),
            Item("打开(&O)...\tCtrl+O", ID_FILE_OPEN),
            Item("比较(&C)…", ID_FILE_COMPARE),
            Separator(),
            Item("打印设置(&R)...", ID_FILE_PRINT_SETUP),
            Separator(),
            RecentFiles(),
            Separator(),
            Item("退出(&X)", ID_APP_EXIT),
        }),
        ViewPopup(),
        Popup("帮助(&H)", {Item("关于 Tessery(&A)...", ID_APP_ABOUT)}),
    }};
}

// The keys shown in the Edit popup are in the main accelerator table only, which suits this bar,
// as the in-place bar has no Edit popup of its own.
AFX_MENU DocumentMenu()
{
    return AFX_MENU{IDR_MYTESSTYPE, {
        DocumentFilePopup(),
        Popup("编辑(&E)", {
            Item("撤消(&U)\tCtrl+Z", ID_EDIT_UNDO),
            Separator(),
            Item("剪切(&T)\tCtrl+X", ID_EDIT_CUT),
            Item("复制(&C)\tCtrl+C", ID_EDIT_COPY),
            Item("粘贴(&P)\tCtrl+V", ID_EDIT_PASTE),
            Item("选择性粘贴(&S)...", ID_EDIT_PASTE_SPECIAL),
            Separator(),
            Item("插入新对象(&N)...", ID_OLE_INSERT_NEW),
            Item("链接(&K)...", ID_OLE_EDIT_LINKS),
            // Replaced by the verbs of the selected embedded object.
            Item("<<用 OLE 谓词替换此处>>", ID_OLE_VERB_FIRST),
            Separator(),
            Item("查找(&F)…\tCtrl+F", ID_EDIT_FIND_BOX),
            Item("查找下一个(&X)\tF3", ID_EDIT_FIND_NEXT_BOX),
            Item("查找上一个(&R)\tShift+F3", ID_EDIT_FIND_PREV_BOX),
            Item("转到偏移(&G)…\tCtrl+G", ID_EDIT_GOTO_OFFSET),
        }),
        ViewPopup(),
        WindowPopup(),
        Popup("帮助(&H)", {Item("关于 Quillmap(&A)...", ID_APP_ABOUT)}),
    }};
}

// The separators sit directly on the bar and split it into three groups: File, an empty middle and
// Window. They act as markers for the merge, so both have to stay, and in this order, although
// nothing stands between them.
AFX_MENU InPlaceMenu()
{
    return AFX_MENU{IDR_CNTR_INPLACE, {
        DocumentFilePopup(),
        Separator(),
        Separator(),
        WindowPopup(),
    }};
}
}  // namespace

void RegisterAppMenus()
{
    // Built on the first call and kept until the program ends, since the framework is given the
    // address of each menu and not a temporary.
    static const AFX_MENU s_menus[] = {MainFrameMenu(), DocumentMenu(), InPlaceMenu()};
    for (const AFX_MENU& menu : s_menus) AfxRegisterMenu(&menu);
}
