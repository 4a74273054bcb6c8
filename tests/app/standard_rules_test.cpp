// SPDX-License-Identifier: Apache-2.0
// The View menu's switch to the standard box rules: every open document is
// scanned again, the tree bar and the pictures follow, the choice is kept, and
// big files open under the standard rules only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "tests/app/AppEnvironment.h"
#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxTreeBar.h"
#include "framework/CmdUI.h"
#include "framework/ImageDC.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/RecordingDC.h"
#include "tests/boxmodel/TempFile.h"
#include "framework/WinApp.h"
#include "res/resource.h"

using namespace fixture;

namespace {

class StandardRules : public CAppTest {
protected:
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
    }
    void Switch() { Frame()->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_RULES, 0); }
    bool Checked()
    {
        CCmdUIState ui;
        ui.m_nID = ID_VIEW_STANDARD_RULES;
        ui.DoUpdate(Frame(), FALSE);
        return ui.m_nCheck == 1;
    }
};

std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }

}  // namespace

TEST_F(StandardRules, TheSwitchScansEveryDocumentAgainAndIsKept)
{
    // In mdat the viewer's own rules find a box, the standard rules nothing.
    CTempFile file(Box("moov", Box("trak")) + Box("mdat", Box("free")));
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(pDoc->FollowsStandardRules());
    EXPECT_EQ(pDoc->GetBoxCount(), 4);
    EXPECT_FALSE(Checked());
    pDoc->m_pSelectedBox = pDoc->m_pRoot->FindByPath("/0/0");

    Switch();
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(pDoc->FollowsStandardRules());
    EXPECT_EQ(pDoc->GetBoxCount(), 3);   // mdat is a leaf
    EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
    EXPECT_TRUE(TreeBar()->IsListing(pDoc->m_pRoot));
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"moov", "mdat"}));
    EXPECT_EQ(theApp.GetProfileInt("Settings", "StandardRules", 0), 1);

    // A document opened now follows the standard rules too.
    CMyTesseryDoc* pSecond = OpenSample("h263_amr.3gp");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->FollowsStandardRules());

    Switch();
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(pDoc->FollowsStandardRules());
    EXPECT_EQ(pDoc->GetBoxCount(), 4);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(StandardRules, FilesPastTwoGigabytesOpenUnderTheStandardRulesOnly)
{
    CTempFile file("");
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat");
    const int64_t nLength = (int64_t)3 << 30;
    std::string strMoov = Box("moov", Box("trak"));
    strHead += U64((uint64_t)(nLength - 20 - (int64_t)strMoov.size()));
    FILE* f = std::fopen(file.m_strPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(strHead.data(), 1, strHead.size(), f);
    std::fseek(f, (long)(nLength - (int64_t)strMoov.size()), SEEK_SET);
    std::fwrite(strMoov.data(), 1, strMoov.size(), f);
    std::fclose(f);

    EXPECT_EQ(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("按标准结构解析"), std::string::npos) << m_messages[0];

    Switch();
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_pRoot->GetSize64(), nLength);
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "mdat", "moov"}));
    EXPECT_EQ(pDoc->m_pRoot->FindByPath("/2")->GetOffset64(), nLength - (int64_t)strMoov.size());
}

TEST_F(StandardRules, DamagedBoxesShowInTheTreeAndThePicture)
{
    CMyTesseryDoc::SetStandardRules(TRUE);
    // Too few bytes inside the trak for a box of its own.
    CTempFile file(Box("moov", Box("mvhd", Zeros(4)) + Header(400, "trak") + Zeros(4)) + Zeros(400));
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    CBox* pTrak = pDoc->m_pRoot->FindByPath("/0/1");
    ASSERT_NE(pTrak, nullptr);
    EXPECT_EQ(pTrak->GetDamage(), EBoxDamage::PastParent);
    pDoc->m_pSelectedBox = pDoc->m_pRoot->FindByPath("/0");
    CImageDC dc(300, 200);
    CMyTesseryView::DrawPicture(&dc, pDoc->GetBoxCount(), pDoc->m_pSelectedBox, CRect(0, 0, 300, 200));
    // moov's children stand side by side; the damaged one's outline is red,
    // and nothing else is: its right and bottom sides whole, the rest of it
    // where the label's frame leaves it.
    CRecordingDC rec;
    CMyTesseryView::DrawPicture(&rec, pDoc->GetBoxCount(), pDoc->m_pSelectedBox, CRect(0, 0, 300, 200));
    std::vector<CDCCall> rects = rec.GetCalls(DCOp::Rectangle);
    ASSERT_EQ(rects.size(), 6u);   // moov, mvhd and trak, each followed by its label's frame
    const CRect rcTrak = rects[4].m_rc;
    auto OnOutline = [&](int x, int y) {
        return rcTrak.PtInRect(CPoint(x, y)) &&
               (x == rcTrak.left || x == rcTrak.right - 1 || y == rcTrak.top || y == rcTrak.bottom - 1);
    };
    auto Red = [&](int x, int y) { return dc.GetPixel(x, y) == RGB(230, 0, 0); };
    int nStray = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 200; ++y) nStray += Red(x, y) && !OnOutline(x, y);
    EXPECT_EQ(nStray, 0);
    int nMissing = 0;
    for (int y = rcTrak.top; y < rcTrak.bottom; ++y) nMissing += !Red(rcTrak.right - 1, y);
    for (int x = rcTrak.left; x < rcTrak.right; ++x) nMissing += !Red(x, rcTrak.bottom - 1);
    EXPECT_EQ(nMissing, 0);
    // The tree bar says so in the item's text.
    ASSERT_TRUE(TreeBar()->IsListing(pDoc->m_pRoot));
    CTreeCtrl& tree = TreeBar()->m_wndTree;
    HTREEITEM hMoov = tree.GetChildItem(TreeBar()->m_hRootItem);
    tree.Expand(hMoov, TVE_EXPAND);
    HTREEITEM hTrak = tree.GetNextSiblingItem(tree.GetChildItem(hMoov));
    EXPECT_EQ(tree.GetItemText(hTrak), "trak [损坏]");
}

TEST_F(StandardRules, AFilmCutInsideItsMovieListsItsHeaderAndWholeTracks)
{
    CMyTesseryDoc::SetStandardRules(TRUE);
    // A download that stopped inside the second track.
    std::string strTrack = Box("trak", Box("tkhd", Zeros(84)) + Box("mdia", Box("mdhd", Zeros(24))));
    std::string strFilm = Box("ftyp", "isom" + U32(0) + "isom") +
                          Box("moov", Box("mvhd", Zeros(100)) + strTrack + strTrack);
    CTempFile file(strFilm.substr(0, strFilm.size() - 20));
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(TreeBar()->IsListing(pDoc->m_pRoot));
    CTreeCtrl& tree = TreeBar()->m_wndTree;
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov [损坏]"}));
    auto Children = [&](HTREEITEM hItem) {
        tree.Expand(hItem, TVE_EXPAND);
        std::vector<std::string> out;
        for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
            out.push_back(tree.GetItemText(h).str());
        return out;
    };
    HTREEITEM hMoov = tree.GetNextSiblingItem(tree.GetChildItem(TreeBar()->m_hRootItem));
    EXPECT_EQ(Children(hMoov), (std::vector<std::string>{"mvhd", "trak", "trak [损坏]"}));
    HTREEITEM hCut = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetChildItem(hMoov)));
    EXPECT_EQ(Children(hCut), (std::vector<std::string>{"tkhd", "mdia [损坏]"}));
}
