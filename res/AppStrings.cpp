// SPDX-License-Identifier: Apache-2.0
// The string table: the application's own texts, and the status-bar prompts
// ("prompt\ntip") of the commands and window states.
#include "res/ResourceParts.h"

#include "framework/StringTable.h"
#include "res/resource.h"

namespace {
// Holds texts as rows of id and text and registers them in one call. The ids are the numbers that
// the commands, indicators and window states go by, so a tool-bar button such as ID_FILE_NEW has
// its prompt here under its own command id. The table is constant data, and its length is worked
// out where it is registered, so adding a text takes one new row. Two macros carry the prompts
// that several ids share.
#define OPEN_THIS_DOCUMENT "打开该文档"
// Like the text above, this one has no newline and so no tip part. It serves four consecutive ids,
// ID_OLE_VERB_FIRST to ID_OLE_VERB_FIRST + 3. Both macros are undefined after the table, which
// keeps them out of later code.
#define ACTIVATE_OBJECT "激活嵌入或链接的对象"

// In a two-part row the newline ends the prompt: ID_FILE_NEW gives 建立新文档 for the status bar and 新建
// for the tip. Rows such as the indicators and the box filter commands have one part.
// IDR_MYTESSTYPE is a document template string instead, seven fields separated by six newlines,
// where the position gives the meaning. Its first, fourth and fifth fields are empty, and their
// newlines must stay or the later fields would move up.
const AFX_STRING_ENTRY s_strings[] = {
    // Messages and names
    {IDP_OLE_INIT_FAILED, "OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"},
    {IDP_FAILED_TO_CREATE, "建立对象失败。请确认该对象已被注册入系统。"},
    {IDS_COMPARE_FIRST, "比较：选择第一个文件"},
    {IDS_COMPARE_SECOND, "比较：选择第二个文件"},
    {IDR_MAINFRAME, "Quillmap"},
    {IDR_MYTESSTYPE, "\nMyTess\nMyTess\n\n\nMyTessery.Document\nMyTess Document"},
    {AFX_IDS_APP_TITLE, "Tessery"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},

    // View commands of the box filter
    {ID_VIEW_ONLYONEBOX, "只查看 某个特定的 box"},
    {ID_SET_ONLYBOXTYPE, "设定需要单独显示的节点"},

    // Status bar indicators
    {ID_INDICATOR_EXT, "扩展名"},
    {ID_INDICATOR_CAPS, "大写"},
    {ID_INDICATOR_NUM, "数字"},
    {ID_INDICATOR_SCRL, "滚动"},
    {ID_INDICATOR_OVR, "改写"},
    {ID_INDICATOR_REC, "记录"},

    // File commands
    {ID_FILE_NEW, "建立新文档\n新建"},
    {ID_FILE_OPEN, "打开一个现有文档\n打开"},
    {ID_FILE_COMPARE, "并排打开两个文件，标出它们的不同之处\n比较"},
    {ID_FILE_CLOSE, "关闭活动文档\n关闭"},
    {ID_FILE_SAVE, "保存活动文档\n保存"},
    {ID_FILE_SAVE_AS, "将活动文档以一个新文件名保存\n另存为"},
    {ID_FILE_PAGE_SETUP, "改变页面的版式和打印选项\n页面设置"},
    {ID_FILE_PRINT_SETUP, "改变打印机及打印选项\n打印设置"},
    {ID_FILE_PRINT, "打印活动文档\n打印"},
    {ID_FILE_PRINT_PREVIEW, "显示整页\n打印预览"},
    {ID_FILE_MRU_FILE1, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE2, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE3, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE4, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE5, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE6, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE7, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE8, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE9, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE10, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE11, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE12, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE13, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE14, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE15, OPEN_THIS_DOCUMENT},
    {ID_FILE_MRU_FILE16, OPEN_THIS_DOCUMENT},

    // Edit commands
    {ID_EDIT_CLEAR, "删除被选对象\n删除"},
    {ID_EDIT_CLEAR_ALL, "删除全部内容\n全部删除"},
    {ID_EDIT_COPY, "复制被选对象并将其置于剪贴板上\n复制"},
    {ID_EDIT_CUT, "剪切被选对象并将其置于剪贴板上\n剪切"},
    {ID_EDIT_FIND, "查找指定的文字\n查找"},
    {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
    {ID_EDIT_PASTE_LINK, "插入剪贴板内容以及一个指向其内容的链接\n粘贴链接"},
    {ID_EDIT_PASTE_SPECIAL, "用选项插入剪贴板内容\n选择性粘贴"},
    {ID_EDIT_REPEAT, "重复上一步操作\n重复"},
    {ID_EDIT_REPLACE, "用不同的文字替换指定的文字\n替换"},
    {ID_EDIT_SELECT_ALL, "选定整个文档\n全选"},
    {ID_EDIT_UNDO, "撤消最后一步操作\n撤消"},
    {ID_EDIT_REDO, "重做最后一步撤消的操作\n重做"},

    // Window commands
    {ID_WINDOW_NEW, "为活动文档打开另一个窗口\n新建窗口"},
    {ID_WINDOW_ARRANGE, "将图标排列在窗口底部\n排列图标"},
    {ID_WINDOW_CASCADE, "排列窗口成相互重叠\n层叠窗口"},
    {ID_WINDOW_TILE_HORZ, "排列窗口成互不重叠\n平铺窗口"},
    {ID_WINDOW_TILE_VERT, "排列窗口成左右并排互不重叠\n纵向平铺窗口"},
    {ID_WINDOW_SPLIT, "将活动的窗口分隔成窗格\n拆分"},

    // Application and pane commands
    {ID_APP_ABOUT, "显示程序信息，版本号和版权\n关于"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
    {ID_NEXT_PANE, "切换到下一个窗格\n下一窗格"},
    {ID_PREV_PANE, "切换回前一个窗格\n前一窗格"},

    // Embedded objects; the first four verbs of the selected object share one prompt
    {ID_OLE_INSERT_NEW, "插入新嵌入的对象\n新对象"},
    {ID_OLE_EDIT_LINKS, "编辑链接对象\n编辑链接"},
    {ID_OLE_EDIT_CONVERT, "将对象转换成另一种类型\n转换对象"},
    {ID_OLE_VERB_FIRST, ACTIVATE_OBJECT},
    {ID_OLE_VERB_FIRST + 1, ACTIVATE_OBJECT},
    {ID_OLE_VERB_FIRST + 2, ACTIVATE_OBJECT},
    {ID_OLE_VERB_FIRST + 3, ACTIVATE_OBJECT},

    // Bars
    {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n显隐工具栏"},
    {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n显隐状态栏"},
    {ID_VIEW_BOXTREEBAR, "显示或隐藏数据浏览条\n显隐数据浏览条"},
    {ID_VIEW_BOXDETAILSBAR, "显示或隐藏节点详情条\n显隐节点详情"},
    {ID_VIEW_SAMPLESBAR, "显示或隐藏样本条：一个轨道的全部样本\n显隐样本"},
    {ID_TRACK_SAMPLES, "在样本条中列出这个轨道的全部样本\n显示样本"},
    {ID_WINDOW_CLOSE_ALL, "关闭所有的文档窗口\n全部关闭"},
    {ID_VIEW_STANDARD_RULES, "按 ISO/IEC 14496-12 标准的规则重新解析文件的结构\n按标准结构解析"},
    {ID_VIEW_FINDRESULTSBAR, "显示或隐藏查找结果条\n显隐查找结果"},
    {ID_VIEW_PROBLEMSBAR, "显示或隐藏问题条：按标准检查这个文件发现的问题\n显隐问题"},
    {ID_VIEW_BYTEMAP, "按节点所占的字节数分配图中的面积，依文件中的顺序排列\n按字节比例"},

    // Finding
    {ID_EDIT_FIND_BOX, "按类型、路径、字段值或字节查找节点\n查找"},
    {ID_EDIT_FIND_NEXT_BOX, "选中下一个找到的节点\n查找下一个"},
    {ID_EDIT_FIND_PREV_BOX, "选中上一个找到的节点\n查找上一个"},
    {ID_EDIT_GOTO_OFFSET, "选中包含某个偏移的最内层节点，并在字节中显示这个偏移\n转到偏移"},

    // Window states and the system menu
    {AFX_IDS_SCSIZE, "改变窗口的大小\n大小"},
    {AFX_IDS_SCMOVE, "改变窗口的位置\n移动"},
    {AFX_IDS_SCMINIMIZE, "将窗口缩小成图标\n最小化"},
    {AFX_IDS_SCMAXIMIZE, "将窗口放大到最大尺寸\n最大化"},
    {AFX_IDS_SCNEXTWINDOW, "切换到下一个文档窗口\n下一窗口"},
    {AFX_IDS_SCPREVWINDOW, "切换到前一个文档窗口\n前一窗口"},
    {AFX_IDS_SCCLOSE, "关闭活动的窗口并提示保存文档\n关闭"},
    {AFX_IDS_SCRESTORE, "将窗口恢复到正常大小\n恢复"},
    {AFX_IDS_SCTASKLIST, "激活任务列表\n任务列表"},
    {AFX_IDS_MDICHILD, "激活该窗口\n激活窗口"},
    {AFX_IDS_PREVIEW_CLOSE, "关闭打印预览模式\n取消预览"},
};

#undef OPEN_THIS_DOCUMENT
#undef ACTIVATE_OBJECT
}  // namespace

// Passes the address of the table itself. s_strings has static storage, so the pointer stays valid
// after this function returns.
void RegisterAppStrings()
{
    // The division gives the number of rows, so the count follows the table by itself. It works
    // because s_strings is a true array here; for a pointer, sizeof would give the size of the
    // pointer. The cast turns the size_t result into an int.
    AfxRegisterStringTable(s_strings, (int)(sizeof(s_strings) / sizeof(s_strings[0])));
}
