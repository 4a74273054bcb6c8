// SPDX-License-Identifier: Apache-2.0
#include <vector>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

namespace {
// One row per menu item in order; pszText null is a separator, pszPopup null a
// separator on the menu bar itself.
struct MenuRow {
    UINT nMenu;
    const char* pszPopup;
    const char* pszText;
    // Command id, 0 for a separator.
    UINT nCmd;
    bool bGrayed;
};

// Rows of the File popup that menus 129 and 6 have in common; the parameter fills in the menu id.
// The last row has no trailing comma, so each use adds its own. Compare has the mnemonic B here
// because Close already uses C; menu 128 has no Close item and gives C to Compare.
#define FILE_129(menu)                                        \
    {menu, "文件(&F)", "新建(&N)\tCtrl+N", 57600, false},     \
    {menu, "文件(&F)", "打开(&O)...\tCtrl+O", 57601, false},  \
    {menu, "文件(&F)", "比较(&B)…", 32801, false},            \
    {menu, "文件(&F)", "关闭(&C)", 57602, false},             \
    {menu, "文件(&F)", "保存(&S)\tCtrl+S", 57603, false},     \
    {menu, "文件(&F)", "另存为(&A)...", 57604, false},        \
    {menu, "文件(&F)", nullptr, 0, false},                    \
    {menu, "文件(&F)", "打印(&P)...\tCtrl+P", 57607, false},  \
    {menu, "文件(&F)", "打印预览(&V)", 57609, false},         \
    {menu, "文件(&F)", "打印设置(&R)...", 57606, false},      \
    {menu, "文件(&F)", nullptr, 0, false},                    \
    {menu, "文件(&F)", "最近文件", 57616, true},              \
    {menu, "文件(&F)", nullptr, 0, false},                    \
    {menu, "文件(&F)", "退出(&X)", 57665, false}

// Rows of the Window popup, shared by menus 129 and 6 in the same way, so a change here alters
// what is expected of both.
#define WINDOW_129(menu)                                  \
    {menu, "窗口(&W)", "新建窗口(&N)", 57648, false},     \
    {menu, "窗口(&W)", "层叠(&C)", 57650, false},         \
    {menu, "窗口(&W)", "平铺(&T)", 57651, false},         \
    {menu, "窗口(&W)", "排列图标(&A)", 57649, false},     \
    {menu, "窗口(&W)", nullptr, 0, false},                \
    {menu, "窗口(&W)", "全部关闭(&L)", 32776, false}

// Rows stand in the order the test reads the menus: 128, 129, 6. Menu 128 fills rows 0 to 18, menu
// 129 rows 19 to 63 and menu 6 rows 64 to 85, which helps to place a row number from a failure.
// Menu 6 has two separators on the bar itself, between File and Window.
const MenuRow s_expectedMenus[] = {
    {128, "文件(&F)", "新建(&N)\tCtrl+N", 57600, false},
    {128, "文件(&F)", "打开(&O)...\tCtrl+O", 57601, false},
    {128, "文件(&F)", "比较(&C)…", 32801, false},
    {128, "文件(&F)", nullptr, 0, false},
    {128, "文件(&F)", "打印设置(&R)...", 57606, false},
    {128, "文件(&F)", nullptr, 0, false},
    {128, "文件(&F)", "最近文件", 57616, true},
    {128, "文件(&F)", nullptr, 0, false},
    {128, "文件(&F)", "退出(&X)", 57665, false},
    {128, "查看(&V)", "工具栏(&T)", 59392, false},
    {128, "查看(&V)", "状态栏(&S)", 59393, false},
    {128, "查看(&V)", "数据浏览条(&B)", 32774, false},
    {128, "查看(&V)", "节点详情(&D)", 32775, false},
    {128, "查看(&V)", "样本(&M)", 32815, false},
    {128, "查看(&V)", "按标准结构解析(&I)", 32773, false},
    {128, "查看(&V)", "查找结果(&R)", 32814, false},
    {128, "查看(&V)", "问题(&P)", 32817, false},
    {128, "查看(&V)", "按字节比例(&Y)", 32800, false},
    {128, "帮助(&H)", "关于 Tessery(&A)...", 57664, false},

    FILE_129(129),
    {129, "编辑(&E)", "撤消(&U)\tCtrl+Z", 57643, false},
    {129, "编辑(&E)", nullptr, 0, false},
    {129, "编辑(&E)", "剪切(&T)\tCtrl+X", 57635, false},
    {129, "编辑(&E)", "复制(&C)\tCtrl+C", 57634, false},
    {129, "编辑(&E)", "粘贴(&P)\tCtrl+V", 57637, false},
    {129, "编辑(&E)", "选择性粘贴(&S)...", 57639, false},
    {129, "编辑(&E)", nullptr, 0, false},
    {129, "编辑(&E)", "插入新对象(&N)...", 57856, false},
    {129, "编辑(&E)", "链接(&K)...", 57857, false},
    {129, "编辑(&E)", "<<用 OLE 谓词替换此处>>", 57872, false},
    {129, "编辑(&E)", nullptr, 0, false},
    {129, "编辑(&E)", "查找(&F)…\tCtrl+F", 32810, false},
    {129, "编辑(&E)", "查找下一个(&X)\tF3", 32811, false},
    {129, "编辑(&E)", "查找上一个(&R)\tShift+F3", 32812, false},
    {129, "编辑(&E)", "转到偏移(&G)…\tCtrl+G", 32813, false},
    {129, "查看(&V)", "工具栏(&T)", 59392, false},
    {129, "查看(&V)", "状态栏(&S)", 59393, false},
    {129, "查看(&V)", "数据浏览条(&B)", 32774, false},
    {129, "查看(&V)", "节点详情(&D)", 32775, false},
    {129, "查看(&V)", "样本(&M)", 32815, false},
    {129, "查看(&V)", "按标准结构解析(&I)", 32773, false},
    {129, "查看(&V)", "查找结果(&R)", 32814, false},
    {129, "查看(&V)", "问题(&P)", 32817, false},
    {129, "查看(&V)", "按字节比例(&Y)", 32800, false},
    WINDOW_129(129),
    {129, "帮助(&H)", "关于 Quillmap(&A)...", 57664, false},

    FILE_129(6),
    {6, nullptr, nullptr, 0, false},
    {6, nullptr, nullptr, 0, false},
    WINDOW_129(6),
};
#undef FILE_129
#undef WINDOW_129

bool IsSeparator(const AFX_MENU_ITEM& item)
{
    // All four conditions must hold. An item that has the separator flag but also a text or an id
    // is not accepted here and fails the flag checks in Flatten instead.
    return (item.nFlags & MF_SEPARATOR) && item.pszText == nullptr && item.nID == 0 && item.items.empty();
}

// Flattens a registered menu into rows; a malformed item is reported at once.
std::vector<MenuRow> Flatten(const AFX_MENU& menu)
{
    std::vector<MenuRow> rows;
    // The rows borrow the menu's string pointers, so the menu's texts must outlive them. The
    // checks use EXPECT because ASSERT works only in functions returning void; after a failure the
    // walk goes on and still yields rows.
    for (const AFX_MENU_ITEM& top : menu.items) {
        // A separator on the bar has no popup to name, so both texts are null, as in {6, nullptr,
        // nullptr, 0, false}.
        if (IsSeparator(top)) {
            rows.push_back({menu.nID, nullptr, nullptr, 0, false});
            continue;
        }
        EXPECT_TRUE(top.nFlags & MF_POPUP) << Text(top.pszText);
        // A popup only opens its list and runs no command, hence id 0.
        EXPECT_EQ(top.nID, 0u) << Text(top.pszText);
        for (const AFX_MENU_ITEM& item : top.items) {
            // Only two levels are walked, so items nested deeper would be missing from the rows;
            // this reports them.
            EXPECT_TRUE(item.items.empty()) << "no nested popups: " << Text(item.pszText);
            if (IsSeparator(item)) {
                rows.push_back({menu.nID, top.pszText, nullptr, 0, false});
                continue;
            }
            EXPECT_FALSE(item.nFlags & (MF_SEPARATOR | MF_POPUP)) << Text(item.pszText);
            // Of the flags only the grayed state is kept in the row. It is true for the
            // recent-files placeholder, 57616.
            rows.push_back({menu.nID, top.pszText, item.pszText, item.nID, (item.nFlags & MF_GRAYED) != 0});
        }
    }
    return rows;
}
}  // namespace

TEST_F(CAppResourcesTest, MenusHoldEveryItemInOrder)
{
    std::vector<MenuRow> actual;
    // This order must match the expected table, since rows are compared by position.
    for (UINT nMenu : {128u, 129u, 6u}) {
        const AFX_MENU* pMenu = AfxFindMenu(nMenu);
        ASSERT_NE(pMenu, nullptr) << "menu " << nMenu;
        EXPECT_EQ(pMenu->nID, nMenu);
        std::vector<MenuRow> rows = Flatten(*pMenu);
        actual.insert(actual.end(), rows.begin(), rows.end());
    }
    const size_t nExpected = sizeof(s_expectedMenus) / sizeof(s_expectedMenus[0]);
    // One missing or extra item would shift all later rows, so the test ends here with the two
    // counts and does not report every shifted row.
    ASSERT_EQ(actual.size(), nExpected);
    for (size_t i = 0; i < nExpected; ++i) {
        const MenuRow& e = s_expectedMenus[i];
        const MenuRow& a = actual[i];
        // Text turns the null pointers of separator rows into "<null>"; adding a null pointer to a
        // std::string directly would be undefined.
        SCOPED_TRACE("row " + std::to_string(i) + ": menu " + std::to_string(e.nMenu) + " " +
                     Text(e.pszPopup) + " / " + Text(e.pszText));
        EXPECT_EQ(a.nMenu, e.nMenu);
        // Going through Text compares the characters, not the pointer addresses, and makes two
        // nulls equal.
        EXPECT_EQ(Text(a.pszPopup), Text(e.pszPopup));
        EXPECT_EQ(Text(a.pszText), Text(e.pszText));
        EXPECT_EQ(a.nCmd, e.nCmd);
        EXPECT_EQ(a.bGrayed, e.bGrayed);
    }
}
