// SPDX-License-Identifier: Apache-2.0
// The pictures answer the mouse, both of them: a tip tells of the box under
// it, a click selects that box in the tree bar and shows it in the details
// bar, a double click makes it the picture as the tree bar's double click
// does (the same selected box); and the specified picture looks as before.
#include <QTest>
#include <string>

#include "app/MainFrm.h"
#include "boxmodel/Box.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/Idle.h"
#include "framework/QtConvert.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"

namespace {

class PictureMouse : public CAppTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        CMyTesseryView::SetByteMap(GetParam());
        CMyTesseryDoc::SetStandardRules(TRUE);
    }
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryView::SetByteMap(FALSE);
        CMyTesseryDoc::SetStandardRules(FALSE);
    }
    // A point of the view where pBox is the box hit: its rectangle's centre
    // when that is one.
    static bool PointOf(CMyTesseryView* pView, const CBox* pBox, CPoint* pPt)
    {
        CRect rc;
        pView->GetClientRect(&rc);
        for (int y = rc.top; y < rc.bottom; y += 3)
            for (int x = rc.left; x < rc.right; x += 3) {
                BOXMAP_HIT hit = pView->HitTest(CPoint(x, y));
                if (hit.pBox != pBox) continue;
                CPoint ptCentre = hit.rcBox.CenterPoint();
                *pPt = pView->HitTest(ptCentre).pBox == pBox ? ptCentre : CPoint(x, y);
                return true;
            }
        return false;
    }
    static const CBox* SelectedInTree(CBoxTreeBar* pBar)
    {
        HTREEITEM h = pBar->m_wndTree.GetSelectedItem();
        return h ? reinterpret_cast<const CBox*>(pBar->m_wndTree.GetItemData(h)) : nullptr;
    }
    static QImage Picture(CMyTesseryView* pView)
    {
        pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return pView->GetBackingImage().copy();
    }
};

}  // namespace

TEST_P(PictureMouse, AClickSelectsTheBoxInTheTreeBarAndShowsItsDetails)
{
    CMyTesseryDoc* pDoc = OpenSample("diff/film.mp4");
    ASSERT_NE(pDoc, nullptr);
    CMyTesseryView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    QImage before = Picture(pView);
    int nClicked = 0;
    for (const char* pszPath : {"/3/1", "/2", "/3/1/2/2/2/5", "/3/0", "/0"}) {
        const CBox* pBox = pDoc->m_pRoot->FindByPath(pszPath);
        ASSERT_NE(pBox, nullptr) << pszPath;
        CPoint pt;
        if (!PointOf(pView, pBox, &pt)) continue;   // too small to show here
        ++nClicked;
        QTest::mouseClick(pView->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, ToQPoint(pt));
        EXPECT_EQ(SelectedInTree(TreeBar()), pBox) << pszPath;
        EXPECT_EQ(pDoc->GetBoxSelection().get(), pBox) << pszPath;
        EXPECT_EQ(Frame()->GetBoxDetailsBar()->GetShownBox().get(), pBox) << pszPath;
        // Clicks choose nothing: the picture is the same box as before.
        EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
    }
    EXPECT_GE(nClicked, 3);
    // The picture looks as it did.
    EXPECT_EQ(Picture(pView), before);
    // The file itself: the tree bar's root item, no details.
    CPoint ptRoot(1, 1);
    ASSERT_EQ(pView->HitTest(ptRoot).pBox, pDoc->m_pRoot);
    QTest::mouseClick(pView->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, ToQPoint(ptRoot));
    EXPECT_EQ(TreeBar()->m_wndTree.GetSelectedItem(), TreeBar()->m_hRootItem);
    EXPECT_EQ(pDoc->GetBoxSelection(), nullptr);
    EXPECT_EQ(Frame()->GetBoxDetailsBar()->GetShownBox(), nullptr);
}

TEST_P(PictureMouse, ADoubleClickMakesTheBoxThePictureAsTheTreeBarDoes)
{
    CMyTesseryDoc* pDoc = OpenSample("diff/film.mp4");
    ASSERT_NE(pDoc, nullptr);
    CMyTesseryView* pView = ActiveView();
    const CBox* pMoov = pDoc->m_pRoot->FindByPath("/3");
    ASSERT_EQ(std::string(pMoov->GetType()), "moov");
    CPoint pt;
    ASSERT_TRUE(PointOf(pView, pMoov, &pt));
    QTest::mouseDClick(pView->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, ToQPoint(pt));
    EXPECT_EQ(pDoc->m_pSelectedBox, pMoov);
    // The picture now starts from moov: it covers the view.
    EXPECT_EQ(pView->HitTest(CPoint(1, 1)).pBox, pMoov);
    // The same picture as the tree bar's double click on moov makes.
    QImage fromPicture = Picture(pView);
    pDoc->m_pSelectedBox = nullptr;
    TreeBar()->m_wndTree.SelectItem(TreeBar()->m_wndTree.GetChildItemAt(TreeBar()->m_hRootItem, 3));
    NMHDR nm{};
    LRESULT lResult = -1;
    TreeBar()->m_wndTree.OnDblClk(&nm, &lResult);
    EXPECT_EQ(pDoc->m_pSelectedBox, pMoov);
    EXPECT_EQ(Picture(pView), fromPicture);
    // A double click on the picture's own box keeps it.
    QTest::mouseDClick(pView->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(pDoc->m_pSelectedBox, pMoov);
}

TEST_P(PictureMouse, ATipTellsTypePathOffsetSizeAndShare)
{
    CMyTesseryDoc* pDoc = OpenSample("diff/film.mp4");
    ASSERT_NE(pDoc, nullptr);
    CMyTesseryView* pView = ActiveView();
    const CBox* pMdat = pDoc->m_pRoot->FindByPath("/2");
    CPoint pt;
    ASSERT_TRUE(PointOf(pView, pMdat, &pt));
    TOOLINFO ti;
    ASSERT_NE(pView->OnToolHitTest(pt, &ti), -1);
    EXPECT_TRUE(ti.rect.PtInRect(pt));
    std::string strTip = ti.strText.str();
    EXPECT_EQ(strTip.rfind("mdat\n路径：/2（mdat）\n偏移：40　大小：7,578 字节\n占文件的 79.9%", 0), 0u) << strTip;
    if (GetParam()) {
        EXPECT_NE(strTip.find("\n此处："), std::string::npos) << strTip;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureMouse, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByteMap" : "Specified";
                         });
