// SPDX-License-Identifier: Apache-2.0
// File → Compare, headless: the two files' trees side by side with their
// differences marked, the byte maps coloured by them, a box chosen in one
// tree or map selected with its match in the other, and the tips.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "app/CompareFrame.h"
#include "app/CompareWnd.h"
#include "app/MainFrm.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "document/BoxMapLayout.h"
#include "framework/Idle.h"
#include "framework/QtConvert.h"
#include "framework/WindowDC.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"

namespace {

// Drives the compare window through the main frame's command, then reads its trees, maps and
// status text. Compare feeds two sample paths to the file dialogs and returns the window; ItemAt
// and BoxAt turn a type path into a tree item or a box; CountColour and PointOf examine a map.
// Side 0 is the first file and side 1 the second. Teardown destroys the compare frames itself
// before the base class closes the documents and drops the dialog handlers.
class CompareTest : public CAppTest {
protected:
    void TearDown() override
    {
        for (CMDIChildWnd* pChild : Frame()->GetMDIChildren())
            if (dynamic_cast<CCompareFrame*>(pChild)) pChild->DestroyWindow();
        AfxRunIdle();
        CAppTest::TearDown();
    }

    // File → Compare with the two samples named in the Open dialogs.
    CCompareWnd* Compare(const char* pszFirst, const char* pszSecond)
    {
        std::vector<std::string> names = {std::string(TESSERY_SAMPLES_DIR) + "/" + pszFirst,
                                          std::string(TESSERY_SAMPLES_DIR) + "/" + pszSecond};
        size_t nAsked = 0;
        // Answers the first dialog with the first path and the second with the second. It captures
        // local variables by reference, so a test that opens a file dialog after Compare has
        // returned must set a handler of its own first.
        Seam().m_fnFileName = [&](CString& rName, BOOL bOpen) {
            EXPECT_TRUE(bOpen);
            // A third request is answered as a cancel and is not counted.
            if (nAsked >= names.size()) return FALSE;
            rName = names[nAsked++].c_str();
            return TRUE;
        };
        Frame()->SendMessage(WM_COMMAND, ID_FILE_COMPARE, 0);
        AfxRunIdle();
        EXPECT_EQ(nAsked, 2u);
        // Null if the active child is not a compare frame, which is how a comparison that opened
        // nothing is reported.
        CCompareFrame* pFrame = dynamic_cast<CCompareFrame*>(Frame()->MDIGetActive());
        return pFrame ? pFrame->GetCompareWnd() : nullptr;
    }

    // The item of the box at a type path, its ancestors expanded.
    static HTREEITEM ItemAt(CCompareWnd* p, int nSide, const char* pszPath)
    {
        CBoxPathQuery query;
        EXPECT_TRUE(query.Parse(pszPath, nullptr));
        // A failed expectation does not end the function. If no box is found, the failure is
        // recorded, the chain below stays empty and the root item is returned.
        const CBox* pBox = query.Find(p->GetRoot(nSide));
        EXPECT_NE(pBox, nullptr) << pszPath;
        CTreeCtrl& tree = p->GetTree(nSide);
        // The items of the path, from the root item down.
        HTREEITEM hItem = p->GetRootItem(nSide);
        std::vector<const CBox*> chain;
        // Climbs from the box to its ancestors and stops before the one without a parent, since
        // GetRootItem already stands for that. For moov/mvhd the chain is mvhd, moov.
        for (const CBox* q = pBox; q && q->GetParent(); q = q->GetParent()) chain.push_back(q);
        // Walks the chain backwards, so from the root item to moov and then to mvhd. A missing
        // item ends the walk and gives null.
        for (auto it = chain.rbegin(); it != chain.rend() && hItem; ++it) {
            tree.Expand(hItem, TVE_EXPAND);
            // Goes by the box's index and not by its text, so siblings of the same type, such as
            // two trak boxes, are kept apart.
            hItem = tree.GetChildItemAt(hItem, (*it)->GetIndex());
        }
        return hItem;
    }

    // Returns the result of the search without ItemAt's check that a box was found.
    static const CBox* BoxAt(CCompareWnd* p, int nSide, const char* pszPath)
    {
        CBoxPathQuery query;
        EXPECT_TRUE(query.Parse(pszPath, nullptr));
        return query.Find(p->GetRoot(nSide));
    }

    // Pixels of colour cr in a map as it paints now.
    static int CountColour(CCompareMapWnd& map, COLORREF cr)
    {
        // Forces the painting to happen now, so the image read next shows the current marks and
        // selection.
        map.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        QImage image = map.GetBackingImage();
        // The image is read in window coordinates, so the client area is taken in those as well.
        CRect rcClient = map.GetClientRectInWindow();
        int n = 0;
        // Counts exact matches of the colour; a blended or slightly different shade adds nothing.
        for (int y = rcClient.top; y < rcClient.bottom; ++y)
            for (int x = rcClient.left; x < rcClient.right; ++x) n += FromQRgb(image.pixel(x, y)) == cr;
        return n;
    }

    // A point of the map over pBox, where the map draws it topmost.
    static bool PointOf(CCompareMapWnd& map, const CBox* pBox, CPoint* pPt)
    {
        CRect rc;
        map.GetClientRect(&rc);
        // Tries every second pixel each way, from the top left, and takes the first hit. A box
        // drawn one pixel wide or high can fall between the steps.
        for (int y = rc.top; y < rc.bottom; y += 2)
            for (int x = rc.left; x < rc.right; x += 2)
                if (map.HitTest(CPoint(x, y)).pBox == pBox) {
                    *pPt = CPoint(x, y);
                    return true;
                }
        // The point is left unchanged when the box was not hit, so callers must test the result
        // before using it.
        return false;
    }
};

}  // namespace

// One changed field gives one difference. The box that holds it is marked as different, its parent
// as having a difference inside, and the boxes beside them carry no mark.
TEST_F(CompareTest, APatchedFieldIsMarkedInBothTreesAndBothMaps)
{
    CCompareWnd* p = Compare("diff/film.mp4", "diff/film_timescale.mp4");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetIndex().GetCount(), 1);
    EXPECT_EQ(p->GetStatusText().str(), "1 处不同");
    EXPECT_NE(p->GetHeaderText(0).str().find("film.mp4"), std::string::npos);
    EXPECT_NE(p->GetHeaderText(1).str().find("film_timescale.mp4"), std::string::npos);
    for (int nSide = 0; nSide < 2; ++nSide) {
        CTreeCtrl& tree = p->GetTree(nSide);
        EXPECT_EQ(tree.GetItemText(ItemAt(p, nSide, "moov")).str(), "moov [内有不同]");
        EXPECT_EQ(tree.GetItemText(ItemAt(p, nSide, "moov/mvhd")).str(), "mvhd [不同]");
        EXPECT_EQ(tree.GetItemText(ItemAt(p, nSide, "moov/trak")).str(), "trak");
        EXPECT_EQ(tree.GetItemText(ItemAt(p, nSide, "ftyp")).str(), "ftyp");
        // The changed box's colour shows in each map, and no other mark's.
        EXPECT_GT(CountColour(p->GetMap(nSide), CCompareWnd::kChanged), 0) << nSide;
        EXPECT_EQ(CountColour(p->GetMap(nSide), CCompareWnd::kAdded), 0) << nSide;
        EXPECT_EQ(CountColour(p->GetMap(nSide), CCompareWnd::kRemoved), 0) << nSide;
    }
}

// A box whose type changed has no partner, so it counts as removed on side 0 and added on side 1
// and not as one changed box. Each map must show its own side's colour and not the other's.
TEST_F(CompareTest, ARenamedBoxIsRemovedFromOneAndAddedToTheOther)
{
    CCompareWnd* p = Compare("diff/film.mp4", "diff/film_renamed.mp4");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTree(0).GetItemText(ItemAt(p, 0, "free")).str(), "free [删除]");
    EXPECT_EQ(p->GetTree(1).GetItemText(ItemAt(p, 1, "skip")).str(), "skip [新增]");
    EXPECT_EQ(p->GetTree(0).GetItemText(ItemAt(p, 0, "moov")).str(), "moov");
    // Eight bytes of a 9 KB file draw small, but in their colour.
    EXPECT_GT(CountColour(p->GetMap(0), CCompareWnd::kRemoved), 0);
    EXPECT_EQ(CountColour(p->GetMap(0), CCompareWnd::kAdded), 0);
    EXPECT_GT(CountColour(p->GetMap(1), CCompareWnd::kAdded), 0);
    EXPECT_EQ(CountColour(p->GetMap(1), CCompareWnd::kRemoved), 0);
    // A box the other file lacks selects nothing there.
    p->GetTree(1).SelectItem(ItemAt(p, 1, "skip"));
    EXPECT_EQ(p->GetSelectedBox(1), BoxAt(p, 1, "skip"));
    // The selection on the other side has to be empty in the window's record as well as in the
    // tree control, checked next.
    EXPECT_EQ(p->GetSelectedBox(0), nullptr);
    EXPECT_EQ(p->GetTree(0).GetSelectedItem(), nullptr);
    EXPECT_EQ(p->GetStatusText().str(), "skip：新增：第一个文件中没有这个节点");
}

TEST_F(CompareTest, ChoosingABoxInOneTreeSelectsItsMatchInTheOther)
{
    CCompareWnd* p = Compare("diff/film.mp4", "diff/film_faststart.mp4");
    ASSERT_NE(p, nullptr);
    // Each path is tried from both sides, so the selection must carry over in either direction,
    // for a deeply nested box as well as for one at the top level.
    for (const char* pszPath : {"moov/trak[1]/mdia/minf/stbl/stco", "mdat", "moov/mvhd"}) {
        for (int nSide = 0; nSide < 2; ++nSide) {
            p->GetTree(nSide).SelectItem(ItemAt(p, nSide, pszPath));
            // Turns 0 into 1 and 1 into 0.
            int nOther = 1 - nSide;
            const CBox* pOther = BoxAt(p, nOther, pszPath);
            EXPECT_EQ(p->GetSelectedBox(nSide), BoxAt(p, nSide, pszPath)) << pszPath;
            EXPECT_EQ(p->GetSelectedBox(nOther), pOther) << pszPath;
            HTREEITEM hOther = p->GetTree(nOther).GetSelectedItem();
            ASSERT_NE(hOther, nullptr) << pszPath;
            // The item data holds the box pointer. Comparing it shows that the highlighted item is
            // that of the matching box, and not merely that the window recorded the right
            // selection.
            EXPECT_EQ(reinterpret_cast<const CBox*>(p->GetTree(nOther).GetItemData(hOther)), pOther) << pszPath;
        }
    }
    // The status line tells what differs in the chosen pair.
    p->GetTree(0).SelectItem(ItemAt(p, 0, "moov/trak/mdia/minf/stbl/stco"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The first file's offset is fixed at 48, and the second file's is left open.
    EXPECT_EQ(p->GetStatusText().str().rfind("moov/trak/mdia/minf/stbl/stco：不同：entry[0] chunk_offset 48 -> ", 0),
              0u)
        << p->GetStatusText().str();
}

TEST_F(CompareTest, AClickInAMapSelectsTheBoxInBothAndATipTellsOfIt)
{
    CCompareWnd* p = Compare("diff/film.mp4", "diff/film_crf20.mp4");
    ASSERT_NE(p, nullptr);
    const CBox* pMdat = BoxAt(p, 1, "mdat");
    CPoint pt;
    // Asks the map itself for a point over the box, so the test does not depend on the layout's
    // exact coordinates.
    ASSERT_TRUE(PointOf(p->GetMap(1), pMdat, &pt));
    // Sends the click to the client widget, because the point is in client coordinates.
    QTest::mouseClick(p->GetMap(1).GetClientWidget(), Qt::LeftButton, Qt::NoModifier, ToQPoint(pt));
    EXPECT_EQ(p->GetSelectedBox(1), pMdat);
    // The click was in the second map, so this shows that the selection also reached the first
    // file's box.
    EXPECT_EQ(p->GetSelectedBox(0), BoxAt(p, 0, "mdat"));
    HTREEITEM hItem = p->GetTree(0).GetSelectedItem();
    ASSERT_NE(hItem, nullptr);
    EXPECT_EQ(p->GetTree(0).GetItemText(hItem).str(), "mdat [不同]");
    // The selected box is ringed in the selection's colour in both maps.
    EXPECT_GT(CountColour(p->GetMap(0), CCompareWnd::kSelected), 0);
    EXPECT_GT(CountColour(p->GetMap(1), CCompareWnd::kSelected), 0);

    TOOLINFO ti;
    // A result of -1 means that there is no tip at this point, and ti would then hold nothing to
    // check.
    ASSERT_NE(p->GetMap(1).OnToolHitTest(pt, &ti), -1);
    std::string strTip = ti.strText.str();
    EXPECT_EQ(strTip.rfind("mdat\n路径：/", 0), 0u) << strTip;
    // The tip gives both sizes of the box, first file before second, whichever map is pointed at;
    // here the point is in the second map.
    EXPECT_NE(strTip.find("不同：size 7578 -> 9704"), std::string::npos) << strTip;
    EXPECT_TRUE(ti.rect.PtInRect(pt));
}

// Both names are given before the failure shows, so Compare's own check for two dialogs still
// holds. The outcome is one message naming the missing file and no new child window.
TEST_F(CompareTest, AFileThatCannotBeReadOpensNothing)
{
    size_t nBefore = Frame()->GetMDIChildren().size();
    CCompareWnd* p = Compare("diff/film.mp4", "diff/no_such_film.mp4");
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Frame()->GetMDIChildren().size(), nBefore);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("no_such_film.mp4"), std::string::npos) << m_messages[0];
    // Cancelling the second dialog opens nothing and says nothing.
    m_messages.clear();
    // Sends the command directly from here on, because Compare would answer both dialogs with a
    // name.
    Seam().m_fnFileName = [](CString& rName, BOOL) {
        // Static, so the count lasts from one dialog to the next: call 0 returns a file and call 1
        // cancels. The parity test keeps the pattern going if the test is run again in the same
        // process.
        static int n = 0;
        if (n++ % 2) return FALSE;
        rName = TESSERY_SAMPLES_DIR "/diff/film.mp4";
        return TRUE;
    };
    Frame()->SendMessage(WM_COMMAND, ID_FILE_COMPARE, 0);
    EXPECT_EQ(Frame()->GetMDIChildren().size(), nBefore);
    // A cancel is the user's choice and not an error, so it leaves no message, unlike the
    // unreadable file above.
    EXPECT_TRUE(m_messages.empty());
}
