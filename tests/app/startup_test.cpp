// SPDX-License-Identifier: Apache-2.0
// What the real start-up leaves behind: the main frame's three bars as
// OnCreate builds them, the settings key with its four-entry recent-file
// list, and the document template's in-place container resources.
#include <QFileInfo>
#include <QSettings>
#include <string>
#include <vector>

#include "tests/app/AppEnvironment.h"
#include "treebar/BoxTreeBar.h"
#include "framework/DocTemplate.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "framework/Menu.h"
#include "app/MyTesseryApp.h"
#include "framework/RecentFileList.h"
#include "framework/Settings.h"
#include "res/resource.h"

namespace {

using StartUp = CAppTest;

// Lists the pane ids from left to right, so one comparison checks count, ids and order together
// and a failure prints both lists.
std::vector<UINT> StatusIds(const CStatusBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
    return ids;
}

// Separators come out as ID_SEPARATOR entries, so the grouping of the buttons is compared along
// with their order.
std::vector<UINT> ToolIds(const CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
    return ids;
}

// A null menu gives an empty list instead of a crash, so a missing menu shows up as a mismatch in
// the caller's comparison. An item without text adds an empty string and keeps its position.
std::vector<std::string> MenuTitles(const CMenu* pMenu)
{
    std::vector<std::string> titles;
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i) titles.push_back(pMenu->GetMenuString(i).str());
    return titles;
}

}  // namespace

TEST_F(StartUp, TheToolBarIsFlatWithAGripperTipsAndPrompts)
{
    CToolBar& bar = Frame()->m_wndToolBar;
    EXPECT_EQ(bar.GetDlgCtrlID(), (int)AFX_IDW_TOOLBAR);
    EXPECT_EQ(bar.GetStyle() & TBSTYLE_FLAT, TBSTYLE_FLAT);
    const DWORD dwWanted = CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // Masking first and comparing with the whole mask demands all four styles at once, while other
    // style bits may be set freely.
    EXPECT_EQ(bar.GetBarStyle() & dwWanted, dwWanted);
    EXPECT_EQ(ToolIds(bar), (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                                               ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT,
                                               ID_SEPARATOR, ID_APP_ABOUT}));
}

TEST_F(StartUp, TheStatusBarShowsTheMessagePaneAndTheThreeLockKeys)
{
    CStatusBar& bar = Frame()->m_wndStatusBar;
    EXPECT_EQ(bar.GetDlgCtrlID(), (int)AFX_IDW_STATUS_BAR);
    // The mask keeps every alignment bit, so the bar must be aligned to the bottom and to no other
    // side.
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(StatusIds(bar),
              (std::vector<UINT>{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    AfxRunIdle();   // the message pane shows the idle text at idle time
    EXPECT_EQ(bar.GetPaneText(0).str(), "就绪");
}

TEST_F(StartUp, TheTreeBarHasItsIdSizeGripperAndStyles)
{
    CBoxTreeBar* pBar = TreeBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), (int)IDW_BOXTREEBAR);
    EXPECT_EQ(pBar->GetStyle() & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    const DWORD dwAdded = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    EXPECT_EQ(pBar->GetBarStyle() & dwAdded, dwAdded);
    EXPECT_EQ(pBar->m_sizeTopBottom, CSize(200, 200));
    EXPECT_EQ(pBar->m_sizeLeftRight, CSize(200, 200));
    EXPECT_EQ(pBar->m_sizeFloating, CSize(200, 200));
    // Docked on the left it is 200 wide, with the gripper's boxes at its top right.
    CRect rc;
    pBar->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 200);
    EXPECT_TRUE(pBar->m_bGripper);
    // RDW_FRAME includes the non-client area and RDW_UPDATENOW paints before the call returns, so
    // the rectangles read below belong to a bar that has just been drawn.
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // Both boxes are 11 by 11: the close box spans 179 to 190, ending 10 short of the bar's width
    // of 200, and the float box ends at 177, 2 to its left. The client area starts at 14, right
    // where the boxes end.
    EXPECT_EQ(pBar->m_rcCloseBox, CRect(179, 3, 190, 14));
    EXPECT_EQ(pBar->m_rcFloatBox, CRect(166, 3, 177, 14));
    EXPECT_EQ(pBar->GetClientRectInWindow().top, 14);
}

TEST_F(StartUp, SettingsLiveUnderTheKeyAndTheRecentListKeepsFour)
{
    // Five files, one more than the list keeps, so opening the last must push out the first.
    const char* names[] = {"h263_amr.3gp", "mpeg4_aac.mp4", "h264_aac.mp4", "hevc.mp4", "itunes.m4a"};
    for (const char* pszName : names) ASSERT_NE(OpenSample(pszName), nullptr) << pszName;
    ASSERT_NE(theApp.m_pRecentFileList, nullptr);
    EXPECT_EQ(theApp.m_pRecentFileList->GetSize(), 4);
    std::string strFile =
        std::string(AfxGetSettingsFolder().str()) + "/Local AppWizard-Generated Applications/Tessery.ini";
    // Checked before reading, because QSettings accepts a missing file and would merely return
    // empty values.
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(strFile))) << strFile;
    QSettings settings(QString::fromStdString(strFile), QSettings::IniFormat);
    for (int i = 1; i <= 4; ++i) {
        QString strEntry = QString("Recent File List/File%1").arg(i);
        // Newest first: File1 is names[4], itunes.m4a, and File4 is names[1], mpeg4_aac.mp4;
        // names[0] has dropped out. The leading slash makes the whole file name match, whatever
        // folder the samples are in.
        EXPECT_TRUE(settings.value(strEntry).toString().endsWith(QString("/") + names[5 - i])) << i;
    }
    EXPECT_FALSE(settings.contains("Recent File List/File5"));
}

TEST_F(StartUp, DocumentsUseTheInPlaceContainerResources)
{
    // An assertion rather than an expectation, since the next line indexes the first template.
    ASSERT_EQ(theApp.GetDocTemplates().size(), 1u);
    CDocTemplate* pTemplate = theApp.GetDocTemplates()[0];
    EXPECT_EQ(pTemplate->GetResourceID(), (UINT)IDR_MYTESSTYPE);
    EXPECT_EQ(pTemplate->GetContainerInfo(), (UINT)IDR_CNTR_INPLACE);
    // The menu that stands while an object is edited in place: the File and
    // Window menus around the place where the object's menus go.
    EXPECT_EQ(MenuTitles(pTemplate->GetInPlaceMenu()), (std::vector<std::string>{"文件(&F)", "", "", "窗口(&W)"}));
}
