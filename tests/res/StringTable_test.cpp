// SPDX-License-Identifier: Apache-2.0
#include <string>
#include <vector>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"
#include "framework/String.h"
#include "framework/StringTable.h"

namespace {
// Checks the registered string table in three ways: exact wording for the given texts, the
// two-part form for the other standard prompts, and the presence of a prompt for each command in
// the menus and the toolbar. The last check joins three registries, as it gathers ids from the
// menus and toolbar 128 and loads each as a string. A further test makes sure that two ids have no
// string at all.
struct StringRow {
    UINT nID;
    const char* pszText;
};

// A newline separates the parts of a text, usually the status bar prompt and the tooltip. String
// 129 has seven parts, of which the first, fourth and fifth are empty; their newlines must stay,
// or the later parts would move to other positions.
const StringRow s_exactStrings[] = {
    {100, "OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"},
    {102, "建立对象失败。请确认该对象已被注册入系统。"},
    {128, "Quillmap"},
    {129, "\nMyTess\nMyTess\n\n\nMyTessery.Document\nMyTess Document"},
    {32771, "只查看 某个特定的 box"},
    {32772, "设定需要单独显示的节点"},
    {57344, "Tessery"},
    {57345, "就绪"},
    {59136, "扩展名"},
    {59137, "大写"},
    {59138, "数字"},
    {59139, "滚动"},
    {59140, "改写"},
    {59141, "记录"},
    {57600, "建立新文档\n新建"},
    {57601, "打开一个现有文档\n打开"},
    {57602, "关闭活动文档\n关闭"},
    {57603, "保存活动文档\n保存"},
    {57604, "将活动文档以一个新文件名保存\n另存为"},
    {57606, "改变打印机及打印选项\n打印设置"},
    {57607, "打印活动文档\n打印"},
    {57609, "显示整页\n打印预览"},
    {57634, "复制被选对象并将其置于剪贴板上\n复制"},
    {57635, "剪切被选对象并将其置于剪贴板上\n剪切"},
    {57637, "插入剪贴板内容\n粘贴"},
    {57639, "用选项插入剪贴板内容\n选择性粘贴"},
    {57643, "撤消最后一步操作\n撤消"},
    {57648, "为活动文档打开另一个窗口\n新建窗口"},
    {57649, "将图标排列在窗口底部\n排列图标"},
    {57650, "排列窗口成相互重叠\n层叠窗口"},
    {57651, "排列窗口成互不重叠\n平铺窗口"},
    {57664, "显示程序信息，版本号和版权\n关于"},
    {57665, "退出应用程序；提示保存文档\n退出"},
    {57680, "切换到下一个窗格\n下一窗格"},
    {57681, "切换回前一个窗格\n前一窗格"},
    {57856, "插入新嵌入的对象\n新对象"},
    {57857, "编辑链接对象\n编辑链接"},
    {59392, "显示或隐藏工具栏\n显隐工具栏"},
    {59393, "显示或隐藏状态栏\n显隐状态栏"},
    {32774, "显示或隐藏数据浏览条\n显隐数据浏览条"},
    {32775, "显示或隐藏节点详情条\n显隐节点详情"},
    {32810, "按类型、路径、字段值或字节查找节点\n查找"},
    {32811, "选中下一个找到的节点\n查找下一个"},
    {32812, "选中上一个找到的节点\n查找上一个"},
    {32813, "选中包含某个偏移的最内层节点，并在字节中显示这个偏移\n转到偏移"},
    {32814, "显示或隐藏查找结果条\n显隐查找结果"},
    {32773, "按 ISO/IEC 14496-12 标准的规则重新解析文件的结构\n按标准结构解析"},
    {32800, "按节点所占的字节数分配图中的面积，依文件中的顺序排列\n按字节比例"},
    {32801, "并排打开两个文件，标出它们的不同之处\n比较"},
    {150, "比较：选择第一个文件"},
    {151, "比较：选择第二个文件"},
};

// Standard prompts whose wording is ours; each is "prompt\ntip".
const UINT s_standardPrompts[] = {57605, 57632, 57633, 57636, 57638, 57640, 57641, 57642,
                                  57644, 57652, 57653, 57858, 61184, 61185, 61186, 61187,
                                  61188, 61189, 61190, 61202, 61203, 61215, 61445};
}  // namespace

TEST_F(CAppResourcesTest, StringTableHoldsTheGivenTexts)
{
    // An id without a string shows up as "<null>" in the failure, since Text accepts a null
    // pointer.
    for (const StringRow& row : s_exactStrings)
        EXPECT_EQ(Text(AfxFindString(row.nID)), row.pszText) << "string " << row.nID;
    // All sixteen recent-file commands share one text.
    for (UINT nID = 57616; nID <= 57631; ++nID)
        EXPECT_EQ(Text(AfxFindString(nID)), "打开该文档") << "recent file " << nID;
    for (UINT nID = 57872; nID <= 57875; ++nID)
        EXPECT_EQ(Text(AfxFindString(nID)), "激活嵌入或链接的对象") << "verb " << nID;
}

TEST_F(CAppResourcesTest, StandardPromptsHavePromptAndTip)
{
    for (UINT nID : s_standardPrompts) {
        const char* psz = AfxFindString(nID);
        // Must stop here when the string is absent, as psz is split below.
        ASSERT_NE(psz, nullptr) << "string " << nID;
        CString strPrompt, strTip, strExtra;
        EXPECT_TRUE(AfxExtractSubString(strPrompt, psz, 0));
        EXPECT_TRUE(AfxExtractSubString(strTip, psz, 1)) << "string " << nID;
        // Asking for a third part must fail, which together with the two calls above means exactly
        // two parts.
        EXPECT_FALSE(AfxExtractSubString(strExtra, psz, 2)) << "string " << nID;
        EXPECT_FALSE(strPrompt.IsEmpty()) << "string " << nID;
        EXPECT_FALSE(strTip.IsEmpty()) << "string " << nID;
    }
}

TEST_F(CAppResourcesTest, EveryMenuAndToolBarCommandHasAPrompt)
{
    // A command found in several places is listed and checked more than once, which does no harm.
    std::vector<UINT> commands;
    for (UINT nMenu : {128u, 129u, 6u}) {
        const AFX_MENU* pMenu = AfxFindMenu(nMenu);
        ASSERT_NE(pMenu, nullptr);
        // Items with id 0 are separators and need no prompt. Separators on the bar itself have no
        // child items, so the inner loop passes over them.
        for (const AFX_MENU_ITEM& top : pMenu->items)
            for (const AFX_MENU_ITEM& item : top.items)
                if (item.nID) commands.push_back(item.nID);
    }
    const AFX_TOOLBAR* pBar = AfxFindToolBar(128);
    ASSERT_NE(pBar, nullptr);
    for (UINT nID : pBar->buttons)
        if (nID) commands.push_back(nID);
    // Guards against a loop over few or no commands that would pass without testing much. The menu
    // and toolbar rows expected by the other tests give 70 + 8 = 78.
    ASSERT_GT(commands.size(), 40u);
    for (UINT nID : commands) {
        CString strPrompt;
        // LoadString is used here, so the lookup through CString is exercised as well as the
        // table.
        EXPECT_TRUE(strPrompt.LoadString(nID)) << "command " << nID;
        EXPECT_FALSE(strPrompt.IsEmpty()) << "command " << nID;
    }
}

TEST_F(CAppResourcesTest, TreeControlHasNoTooltipString)
{
    // The docking bar's tree control (2001) and the bar itself (123) show no tip.
    EXPECT_EQ(AfxFindString(2001), nullptr);
    EXPECT_EQ(AfxFindString(123), nullptr);
}
