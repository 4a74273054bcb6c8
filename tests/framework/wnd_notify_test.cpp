// SPDX-License-Identifier: Apache-2.0
// Notifications: a control's own reflected notification, tool-tip texts from
// the parent's map, and cursors by resource id with system fallbacks.
#include <gtest/gtest.h>

#include <QCursor>
#include <cstring>

#include "framework/Cursor.h"
#include "framework/Wnd.h"

namespace {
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
        if (!(p->uFlags & TTF_IDISHWND)) return FALSE;
        CWnd* pTool = CWnd::FromHandle(reinterpret_cast<HWND>(p->hdr.idFrom));
        std::snprintf(p->szText, sizeof(p->szText), "tip %d", pTool ? pTool->GetDlgCtrlID() : 0);
        return TRUE;
    }
    int m_nClicks = 0;
    UINT m_nIdSeen = 99;
    DECLARE_MESSAGE_MAP()
};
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
    EXPECT_EQ(ctrl.SendNotifyToParent(NM_DBLCLK), 7);
    EXPECT_EQ(ctrl.m_nOwn, 1);
    ctrl.SendNotifyToParent(NM_CLICK);
    EXPECT_EQ(host.m_nClicks, 1);
    EXPECT_EQ(ctrl.m_nOwn, 1);
    host.EnableToolTips(TRUE);
    EXPECT_EQ(host.GetToolTipText(&ctrl).str(), "tip 12");
    EXPECT_EQ(host.m_nIdSeen, 0u);   // the sender, a tip, is no window of ours
}

TEST(Cursor, ResourceCursorsAndSystemFallbacks)
{
    constexpr UINT kId = 31980;
    EXPECT_EQ(AfxFindResourceHandle(kId, RT_GROUP_CURSOR), nullptr);
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), kId), nullptr);
    HCURSOR hSys = LoadCursor(nullptr, IDC_SIZEWE);
    ASSERT_NE(hSys, nullptr);
    EXPECT_EQ(AfxQtCursor(hSys).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEWE), hSys);   // shared
    EXPECT_FALSE(DestroyCursor(hSys));
    static const uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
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
