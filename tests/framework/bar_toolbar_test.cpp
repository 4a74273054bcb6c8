// SPDX-License-Identifier: Apache-2.0
// The tool bar of resource 128: its buttons, commands through the frame's
// route, idle updates, tips and prompts, its shape on each side and floating.
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "tests/framework/BarTestSupport.h"
#include "framework/CmdUI.h"
#include "framework/DockContext.h"
#include "framework/Idle.h"
#include "res/ResourceParts.h"
#include "framework/ToolBar.h"

namespace {
// Loads tool bar 128 into a frame, docks it at the top, and checks its items, shape, mouse
// handling, idle updates, tips and drawing. Mouse events go to the bar's client widget and come
// back as commands that the frame counts. In the other direction, the idle pass asks the frame's
// message map about the buttons. Tests therefore call AfxRunIdle after changing m_bCanSave and
// before they look at a button's state or picture.
class CToolFrame : public CFrameWnd {
public:
    int m_nNew = 0;
    int m_nOpen = 0;
    BOOL m_bCanSave = FALSE;
    void OnNew() { ++m_nNew; }
    void OnOpen() { ++m_nOpen; }
    void OnSave() {}
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanSave); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
    ON_COMMAND(ID_FILE_NEW, OnNew)
    ON_COMMAND(ID_FILE_OPEN, OnOpen)
    ON_COMMAND(ID_FILE_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

constexpr int BUTTON_CX = 23, BUTTON_CY = 22, SEP = 8, GRIPPER = 8, BORDER = 2;
}  // namespace

struct ToolBarFixture : ::testing::Test {
    CToolFrame* m_pFrame = nullptr;
    CToolBar m_wndToolBar;
    void SetUp() override
    {
        // The strings and the tool bar resource must be registered first, because LoadToolBar(128)
        // and the tips draw on them.
        RegisterAppStrings();
        RegisterAppToolBar();
        m_pFrame = new CToolFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "框架", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 450)));
        ASSERT_TRUE(m_wndToolBar.CreateEx(m_pFrame, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_wndToolBar.LoadToolBar(128));
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        // No side is named, so the bar goes to the top, and the tests count on that starting
        // place.
        m_pFrame->DockControlBar(&m_wndToolBar);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // The tool bar is a member and outlives TearDown, so the window that holds it is destroyed
        // first.
        if (m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
        QCoreApplication::processEvents();
    }
    // Gives the centre in client coordinates, the ones QTest expects for the client widget. It
    // holds only for the current layout, so it is worked out anew for each event.
    QPoint ButtonCenter(int nIndex)
    {
        CRect rc;
        m_wndToolBar.GetItemRect(nIndex, &rc);
        return QPoint(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    }
    // Positions count separators too: ID_EDIT_CUT is 4, because a separator sits at 3.
    int Index(UINT nID) { return m_wndToolBar.CommandToIndex(nID); }
    CSize Size()
    {
        CRect rc;
        m_wndToolBar.GetWindowRect(&rc);
        return rc.Size();
    }
};

TEST_F(ToolBarFixture, EightButtonsAndThreeSeparatorsOfResource128)
{
    // Id 0 marks a separator, here at positions 3, 7 and 9.
    const UINT ids[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                        ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT};
    ASSERT_EQ(m_wndToolBar.GetCount(), 11);
    int nSeparators = 0;
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(m_wndToolBar.GetItemID(i), ids[i]) << i;
        BOOL bSep = (m_wndToolBar.GetButtonStyle(i) & TBBS_SEPARATOR) != 0;
        EXPECT_EQ(bSep, ids[i] == 0) << i;
        nSeparators += bSep;
    }
    EXPECT_EQ(nSeparators, 3);
    EXPECT_FALSE(m_wndToolBar.LoadToolBar(999));
}

TEST_F(ToolBarFixture, RowAtTheTopColumnOnTheLeftWrappedWhenFloating)
{
    EXPECT_EQ(m_wndToolBar.GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_TOP);
    // The gripper takes its room along the row and the border across it: 8 + 8 * 23 + 3 * 8 = 216
    // wide, 22 + 2 = 24 high.
    EXPECT_EQ(Size(), CSize(GRIPPER + 8 * BUTTON_CX + 3 * SEP, BUTTON_CY + BORDER));
    CRect rc0, rc1;
    m_wndToolBar.GetItemRect(0, &rc0);
    m_wndToolBar.GetItemRect(1, &rc1);
    EXPECT_EQ(rc1.left, rc0.right);
    EXPECT_EQ(rc1.top, rc0.top);

    m_pFrame->DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    // Upright, the same parts stack instead: 23 + 2 = 25 wide, 8 + 8 * 22 + 3 * 8 = 208 high.
    EXPECT_EQ(Size(), CSize(BUTTON_CX + BORDER, GRIPPER + 8 * BUTTON_CY + 3 * SEP));
    m_wndToolBar.GetItemRect(0, &rc0);
    m_wndToolBar.GetItemRect(1, &rc1);
    EXPECT_EQ(rc1.top, rc0.bottom);
    EXPECT_EQ(rc1.left, rc0.left);

    // Floating, a width of three buttons wraps the eleven items into rows.
    m_wndToolBar.m_pDockContext->ToggleDocking();
    ASSERT_TRUE(m_wndToolBar.IsFloating());
    // LM_COMMIT makes the bar remember this wrap, 69 pixels wide. The LM_MRUWIDTH question below
    // names no length and relies on that memory to get the same size back.
    CSize size = m_wndToolBar.CalcDynamicLayout(3 * BUTTON_CX, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(size.cx, 3 * BUTTON_CX);
    EXPECT_GT(size.cy, 2 * BUTTON_CY);
    EXPECT_EQ(m_wndToolBar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), size);
    // A height asks for the narrowest wrap that fits it.
    CSize sizeTall = m_wndToolBar.CalcDynamicLayout(size.cy, LM_HORZ | LM_LENGTHY);
    EXPECT_LE(sizeTall.cy, size.cy);
    // The 69 pixel wrap already fits the height asked for, so the answer may be as wide or
    // narrower, but not wider.
    EXPECT_LE(sizeTall.cx, size.cx);
}

TEST_F(ToolBarFixture, PressSendsTheCommandThroughTheFrame)
{
    QTest::mouseClick(m_wndToolBar.GetClientWidget(), Qt::LeftButton, {}, ButtonCenter(Index(ID_FILE_NEW)));
    EXPECT_EQ(m_pFrame->m_nNew, 1);
    // Released off the button: nothing.
    QTest::mousePress(m_wndToolBar.GetClientWidget(), Qt::LeftButton, {}, ButtonCenter(Index(ID_FILE_OPEN)));
    QTest::mouseMove(m_wndToolBar.GetClientWidget(), ButtonCenter(Index(ID_EDIT_CUT)));
    QTest::mouseRelease(m_wndToolBar.GetClientWidget(), Qt::LeftButton, {}, ButtonCenter(Index(ID_EDIT_CUT)));
    EXPECT_EQ(m_pFrame->m_nOpen, 0);
    // A press on a button must not start dragging the bar, even when the mouse moves before the
    // release.
    EXPECT_FALSE(m_wndToolBar.m_pDockContext->IsTracking());
}

TEST_F(ToolBarFixture, IdleUpdateEnablesByTheRoute)
{
    // One pass gives three outcomes: New has a handler and is enabled, Cut has none and is
    // disabled, and Save is disabled by its update handler while m_bCanSave is FALSE.
    AfxRunIdle();
    EXPECT_FALSE(m_wndToolBar.GetButtonStyle(Index(ID_FILE_NEW)) & TBBS_DISABLED);
    EXPECT_TRUE(m_wndToolBar.GetButtonStyle(Index(ID_EDIT_CUT)) & TBBS_DISABLED);   // no handler
    EXPECT_TRUE(m_wndToolBar.GetButtonStyle(Index(ID_FILE_SAVE)) & TBBS_DISABLED);
    m_pFrame->m_bCanSave = TRUE;
    AfxRunIdle();
    EXPECT_FALSE(m_wndToolBar.GetButtonStyle(Index(ID_FILE_SAVE)) & TBBS_DISABLED);
    // A disabled button sends nothing.
    m_pFrame->m_bCanSave = FALSE;
    AfxRunIdle();
    QTest::mouseClick(m_wndToolBar.GetClientWidget(), Qt::LeftButton, {}, ButtonCenter(Index(ID_EDIT_CUT)));
    // The frame has no counter for Cut, so the check is that no window holds the mouse after the
    // click.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolBarFixture, TipsAndPromptsFromTheCommandStrings)
{
    EXPECT_EQ(m_wndToolBar.GetButtonTip(Index(ID_FILE_NEW)), "新建");
    EXPECT_EQ(m_wndToolBar.GetButtonTip(Index(ID_APP_ABOUT)), "关于");
    QWidget* w = m_wndToolBar.GetClientWidget();
    // The event is built by hand, so the tip appears without waiting out a hover. It carries the
    // same point twice, in widget and in global coordinates.
    QHelpEvent help(QEvent::ToolTip, ButtonCenter(Index(ID_FILE_OPEN)), w->mapToGlobal(ButtonCenter(Index(ID_FILE_OPEN))));
    EXPECT_TRUE(QCoreApplication::sendEvent(w, &help));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("打开"));
    QToolTip::hideText();

    QTest::mouseMove(w, ButtonCenter(Index(ID_FILE_OPEN)));
    EXPECT_EQ(m_wndToolBar.GetHotItem(), Index(ID_FILE_OPEN));
    EXPECT_EQ(m_pFrame->GetMessageText(), "打开一个现有文档");
    // No mouse move in this test goes outside the widget, so the leave is sent by hand. It must
    // clear the hot button and bring the ready prompt back.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
    EXPECT_EQ(m_wndToolBar.GetHotItem(), -1);
    EXPECT_EQ(m_pFrame->GetMessageText(), "就绪");
}

TEST_F(ToolBarFixture, DisabledButtonsDrawGreyAndEnabledOnesInColour)
{
    // The idle pass is what disables Paste, which has no handler in the frame. Drawn before it,
    // the button would not yet be grey.
    AfxRunIdle();
    // RDW_UPDATENOW paints before the call returns, so the image read next already shows the new
    // states.
    m_wndToolBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const QImage& img = m_wndToolBar.GetBackingImage();
    CRect rcClient = m_wndToolBar.GetClientRectInWindow();
    auto colours = [&](int nIndex) {
        CRect rc;
        m_wndToolBar.GetItemRect(nIndex, &rc);
        // Item rectangles count from the client area, the backing image from the window's corner,
        // so the rectangle is shifted by the client area's offset.
        rc.OffsetRect(rcClient.left, rcClient.top);
        int nColoured = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                QRgb p = img.pixel(x, y);
                // In a grey pixel red, green and blue are equal, as in 128, 128, 128; one
                // differing channel makes it count as coloured.
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++nColoured;
            }
        return nColoured;
    };
    EXPECT_GT(colours(Index(ID_FILE_OPEN)), 0);   // the yellow folder
    EXPECT_EQ(colours(Index(ID_EDIT_PASTE)), 0);  // greyed: shades of grey only
}
