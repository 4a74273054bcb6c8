// SPDX-License-Identifier: Apache-2.0
// A box tree bar docked on the left of a frame, reporting to recording sinks,
// and box trees to fill it with.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/treebar/BarFixture.h"
#include "boxmodel/Box.h"
#include "tests/boxmodel/TreeFixture.h"
#include "treebar/BoxTreeBar.h"
#include "tests/treebar/DockedBar.h"

namespace fixture {

struct CRecordingSink final : CBoxSelectSink, CBoxDetailSink {
    std::vector<std::string> m_vecPaths;
    std::vector<const CBox*> m_vecSelected;
    CBoxRef m_lastSelected;   // as reported: the box with its tree
    void OnBoxChosen(CString& strPath) override { m_vecPaths.push_back(strPath.str()); }
    void OnBoxSelected(const CBoxRef& box) override
    {
        m_vecSelected.push_back(box.get());
        m_lastSelected = box;
    }
};


struct TreeBarFixture : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;
    CRecordingSink m_sink;
    std::unique_ptr<CBoxTreeBar> m_pBar;

    void SetUp() override
    {
        // Gives a client area of 600 by 400, a height the layout test counts on. A null frame is
        // not checked here because DockSizableBar reports it as a failure.
        m_pFrame = MakeShownFrame(CRect(100, 100, 700, 500));
        m_pBar = std::make_unique<CBoxTreeBar>(&m_sink, &m_sink);
        ASSERT_TRUE(DockSizableBar(m_pFrame, m_pBar.get(), "数据浏览条", CSize(200, 200), 123, AFX_IDW_DOCKBAR_LEFT));
    }
    void TearDown() override
    {
        // The window goes first, while the bar object still exists, and the frame then deletes
        // itself. The bar is freed only afterwards, and m_sink outlives it.
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
        m_pBar.reset();
    }
    CBoxTreeCtrl& Tree() { return m_pBar->m_wndTree; }
    // The top-level items, first to last.
    std::vector<HTREEITEM> TopItems()
    {
        std::vector<HTREEITEM> v;
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h)) v.push_back(h);
        return v;
    }
    std::vector<std::string> ChildTexts(HTREEITEM hParent)
    {
        std::vector<std::string> v;
        for (HTREEITEM h = Tree().GetChildItem(hParent); h; h = Tree().GetNextSiblingItem(h))
            v.push_back(Tree().GetItemText(h).str());
        return v;
    }
    // Masks the returned state again so that only the expanded bit decides.
    BOOL IsExpanded(HTREEITEM h) { return (Tree().GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
    // Reports the double-clicked item as the control does.
    LRESULT DoubleClickNotify() { return Tree().SendNotifyToParent(NM_DBLCLK); }
};

}  // namespace fixture
