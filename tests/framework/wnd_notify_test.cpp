// SPDX-License-Identifier: Apache-2.0
// Notifications: a control's own reflected notification, tool-tip texts from
// the parent's map and from a window's own points, and cursors by resource id
// with system fallbacks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <cstring>

#include "framework/Cursor.h"
#include "framework/Wnd.h"

namespace {
// A control sends notifications to its parent; those its own map reflects are answered by the
// control, and the others go to the host's map by code and control id. The host also supplies
// tool-tip texts, working out the tool from the notification. The last test covers cursors apart
// from any window: an id is unknown until registered, while system cursors are shared.
class CCtrl : public CWnd {
public:
    void OnDblClk(NMHDR*, LRESULT* pResult)
    {
        ++m_nOwn;
        *pResult = 7;
    }
    int m_nOwn = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCtrl, CWnd)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

class CHost : public CWnd {
public:
    void OnChildClick(NMHDR*, LRESULT*) { ++m_nClicks; }
    BOOL OnNeedText(UINT id, NMHDR* pNMHDR, LRESULT*)
    {
        TOOLTIPTEXTA* p = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        m_nIdSeen = id;
        // With TTF_IDISHWND set, idFrom holds a window handle and not an id, so the window is
        // looked up first and asked for its control id. Without the flag the request is returned
        // as not handled.
        if (!(p->uFlags & TTF_IDISHWND)) return FALSE;
        CWnd* pTool = CWnd::FromHandle(reinterpret_cast<HWND>(p->hdr.idFrom));
        std::snprintf(p->szText, sizeof(p->szText), "tip %d", pTool ? pTool->GetDlgCtrlID() : 0);
        return TRUE;
    }
    int m_nClicks = 0;
    // Starts at a value other than 0, so that the 0 expected by the test proves the handler ran.
    UINT m_nIdSeen = 99;
    DECLARE_MESSAGE_MAP()
};
// The tool-tip range has to begin at 0, because that is the id the request arrives with.
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_NOTIFY(NM_CLICK, 12, OnChildClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedText)
END_MESSAGE_MAP()

TEST(WndNotify, ReflectedToTheControlAndByIdToTheParent)
{
    CHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, 0));
    CCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 12));
    // The 7 is what the control's own handler stored in *pResult, handed back to the sender.
    EXPECT_EQ(ctrl.SendNotifyToParent(NM_DBLCLK), 7);
    EXPECT_EQ(ctrl.m_nOwn, 1);
    // CCtrl has no entry for NM_CLICK, so this one reaches the host by id 12 and m_nOwn stays at
    // 1.
    ctrl.SendNotifyToParent(NM_CLICK);
    EXPECT_EQ(host.m_nClicks, 1);
    EXPECT_EQ(ctrl.m_nOwn, 1);
    host.EnableToolTips(TRUE);
    EXPECT_EQ(host.GetToolTipText(&ctrl).str(), "tip 12");
    EXPECT_EQ(host.m_nIdSeen, 0u);   // the sender, a tip, is no window of ours
}

// A window that answers for its own points: a tip over its left half, none
// over the right half's top, and the right half's bottom left to its parent.
class CPointTips : public CWnd {
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        if (point.x >= 100 && point.y >= 50) return -1;
        if (point.x < 100) {
            pTI->rect = CRect(0, 0, 100, 100);
            pTI->strText.Format("left %d", point.y);
        }
        return 1;
    }
};

TEST(WndNotify, AWindowAnswersTipsForItsOwnPoints)
{
    CHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    host.EnableToolTips(TRUE);
    CPointTips tips;
    ASSERT_TRUE(tips.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &host, 21));
    tips.EnableToolTips(TRUE);
    QWidget* pClient = tips.GetClientWidget();
    auto help = [&](QPoint pt) {
        QHelpEvent e(QEvent::ToolTip, pt, pClient->mapToGlobal(pt));
        QApplication::sendEvent(pClient, &e);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    // A tip hides after a moment.
    auto hidden = [&](QPoint pt) {
        help(pt);
        QElapsedTimer timer;
        timer.start();
        while (QToolTip::isVisible() && timer.elapsed() < 2000) QApplication::processEvents();
        return !QToolTip::isVisible();
    };
    // Its own tips, without asking the parent.
    EXPECT_EQ(help(QPoint(20, 30)), "left 30");
    EXPECT_EQ(host.m_nIdSeen, 99u);
    EXPECT_TRUE(hidden(QPoint(150, 20)));
    EXPECT_EQ(host.m_nIdSeen, 99u);
    // Without its own answer, the parent's tip for the child, as before.
    tips.EnableToolTips(FALSE);
    EXPECT_EQ(help(QPoint(20, 30)), "tip 21");
    tips.EnableToolTips(TRUE);
    EXPECT_EQ(help(QPoint(150, 80)), "tip 21");
    QToolTip::hideText();
}

TEST(Cursor, ResourceCursorsAndSystemFallbacks)
{
    constexpr UINT kId = 31980;
    // These two lookups must come before the registration below, which makes the id known.
    EXPECT_EQ(AfxFindResourceHandle(kId, RT_GROUP_CURSOR), nullptr);
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), kId), nullptr);
    HCURSOR hSys = LoadCursor(nullptr, IDC_SIZEWE);
    ASSERT_NE(hSys, nullptr);
    EXPECT_EQ(AfxQtCursor(hSys).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEWE), hSys);   // shared
    // A shared system cursor cannot be destroyed by a user of it, unlike the one loaded from the
    // resource below.
    EXPECT_FALSE(DestroyCursor(hSys));
    static const uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    // Two by two pixels with the hot spot at (1, 1). It is static, so the registered pointer stays
    // valid after the test.
    static const AFX_CURSOR cursor = {kId, 2, 2, 1, 1, pixels};
    AfxRegisterCursor(&cursor);
    HINSTANCE hInst = AfxFindResourceHandle(kId, RT_GROUP_CURSOR);
    ASSERT_NE(hInst, nullptr);
    HCURSOR h = LoadCursor(hInst, kId);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(AfxQtCursor(h).shape(), Qt::BitmapCursor);
    EXPECT_EQ(AfxQtCursor(h).hotSpot(), QPoint(1, 1));
    SetCursor(h);
    EXPECT_EQ(GetCursor(), h);
    EXPECT_TRUE(DestroyCursor(h));
}
}  // namespace
