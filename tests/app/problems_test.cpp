// SPDX-License-Identifier: Apache-2.0
// What the checks found, in the viewer: the problems bar lists it when a file
// is scanned, under either rules; a finding chosen selects its box in the
// tree bar and shows it in the details bar with the field's bytes
// highlighted; the box is red in the tree bar and outlined red in the
// picture; the status bar counts; a film without problems draws as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "document/BoxProblems.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/Idle.h"
#include "framework/ImageDC.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/PatchedFilm.h"
#include "tests/boxmodel/TempFile.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxItemSource.h"
#include "treebar/BoxTreeBar.h"
#include "treebar/ProblemsBar.h"

// Opens either a film patched to hold one fault or an untouched one, then compares the document's
// findings with what the bars, the status text and the drawn pixels show. The rules are a static
// setting of the document class, so the fixture sets them before a test opens its film and puts
// them back afterwards. A finding is tied to its box by pointer: the tree bar, the details bar and
// the problems bar must all give the same CBox of the open document.
extern CMyTesseryApp theApp;

using namespace fixture;

namespace {

// The parameter picks the rules: false for the program's own, true for the standard ones. Each
// test runs once under both.
class Problems : public CAppTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        // Must come before a test opens its film, since the load scans under the rules set at that
        // moment.
        CMyTesseryDoc::SetStandardRules(GetParam() ? TRUE : FALSE);
    }
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
        // The frame is still there for the next test, and one test shows this bar by command. Left
        // visible, it would break the check that the bar is filled while hidden.
        Frame()->ShowControlBar(Bar(), FALSE, FALSE);
        QCoreApplication::processEvents();
    }
    CProblemsBar* Bar() const { return Frame()->GetProblemsBar(); }
    CBoxDetailsBar* Details() const { return Frame()->GetBoxDetailsBar(); }
    // The box behind the tree's selected item, read from the item's data, or null when nothing is
    // selected. The pointer is good only while the document's tree lives.
    const CBox* TreeSelection() const
    {
        CTreeCtrl& tree = TreeBar()->m_wndTree;
        HTREEITEM h = tree.GetSelectedItem();
        return h ? reinterpret_cast<const CBox*>(tree.GetItemData(h)) : nullptr;
    }
    // h264_aac.mp4 with the sound track's mdhd timescale 0.
    CMyTesseryDoc* OpenCrafted()
    {
        std::string strWhy;
        std::string strFilm = PatchFilm(ReadSampleFile(std::string(TESSERY_SAMPLES_DIR) + "/h264_aac.mp4"),
                                        "moov/trak[1]/mdia/mdhd", "timescale", 0, 4, 0, &strWhy);
        // Not an ASSERT, which needs a function returning void; callers assert on the returned
        // document instead.
        EXPECT_FALSE(strFilm.empty()) << strWhy;
        // Held by the fixture, not by this function, so that the film outlives the call while its
        // document is open. A second call in one test would replace it.
        m_pFile = std::make_unique<CTempFile>(strFilm);
        auto* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(m_pFile->m_strPath.c_str()));
        AfxRunIdle();
        return pDoc;
    }
    // Null both when the path does not parse and when no box matches; the reason is dropped, so
    // callers assert on the result.
    static const CBox* Find(const CMyTesseryDoc* pDoc, const char* pszPath)
    {
        CBoxPathQuery query;
        std::string strWhy;
        return query.Parse(pszPath, &strWhy) ? query.Find(pDoc->m_pRoot) : nullptr;
    }
    std::unique_ptr<CTempFile> m_pFile;
};

TEST_P(Problems, TheBarListsTheFindingAndChoosingItShowsTheFieldsBytes)
{
    CMyTesseryDoc* pDoc = OpenCrafted();
    ASSERT_NE(pDoc, nullptr);
    const CBox* pMdhd = Find(pDoc, "moov/trak[1]/mdia/mdhd");
    ASSERT_NE(pMdhd, nullptr);
    ASSERT_NE(pDoc->GetProblems(), nullptr);
    EXPECT_EQ(pDoc->GetProblems()->GetErrorCount(), 1);
    // Filled though hidden; the View menu shows it.
    EXPECT_FALSE(Bar()->IsVisible());
    // Fatal on a mismatch, because the next lines read problem 0.
    ASSERT_EQ(Bar()->GetProblemCount(), 1);
    EXPECT_EQ(Bar()->GetProblem(0).pBox, pMdhd);
    EXPECT_EQ(Bar()->GetList().GetRowText(0, 0).str(), "mdhd 的 timescale 为 0");
    EXPECT_EQ(Bar()->GetList().GetRowText(0, 1).str(), "mdhd  moov/trak[1]/mdia/mdhd");
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_PROBLEMSBAR, 0);
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0).str(), "检查发现 1 个错误、0 个警告（查看 → 问题）");

    // This one selection drives everything checked below: the bar's current problem, the tree's
    // selection, the box in the details bar, and the highlighted bytes and field row.
    Bar()->GetList().SelectRow(0);
    EXPECT_EQ(Bar()->GetCurrentProblem(), 0);
    EXPECT_EQ(TreeSelection(), pMdhd);
    ASSERT_NE(Details()->GetShownBox(), nullptr);
    EXPECT_EQ(Details()->GetShownBox().get(), pMdhd);
    // version and flags, two dates of 4 bytes, then the timescale.
    EXPECT_EQ(Details()->m_wndHex.GetHighlightOffset(), pMdhd->GetOffset64() + 8 + 4 + 8);
    // The offset above adds the 8-byte box header, so the timescale starts 20 bytes into the box
    // (8 + 4 + 8) and the highlight covers bytes 20 to 23.
    EXPECT_EQ(Details()->m_wndHex.GetHighlightSize(), 4);
    int nRow = Details()->m_wndFields.GetSelectedRow();
    ASSERT_GE(nRow, 0);
    EXPECT_EQ(Details()->m_wndFields.GetRowText(nRow, 0).str(), "timescale");
}

TEST_P(Problems, TheBoxIsRedInTheTreeAndOutlinedRedInThePicture)
{
    CMyTesseryDoc* pDoc = OpenCrafted();
    ASSERT_NE(pDoc, nullptr);
    const CBox* pMdhd = Find(pDoc, "moov/trak[1]/mdia/mdhd");
    ASSERT_NE(pMdhd, nullptr);
    CBoxItemSource& source = TreeBar()->m_boxSource;
    EXPECT_EQ(source.GetTextColor(const_cast<CBox*>(pMdhd)), kErrorOutline);
    // The mark does not spread upwards: the parent mdia gets no red for a fault in its child.
    EXPECT_EQ(source.GetTextColor(const_cast<CBox*>(pMdhd->GetParent())), CLR_INVALID);
    EXPECT_EQ(source.GetText(const_cast<CBox*>(pMdhd)).str(), "mdhd");

    // Drawn with and without the marks, only the box's outline changes, to red.
    pDoc->m_pSelectedBox = const_cast<CBox*>(pMdhd->GetParent());   // mdia: the mdhd large enough to see
    // Two canvases of one size, drawn from the same box into the same rectangle, so that a
    // differing pixel can come only from the problems passed to the second call.
    CImageDC plain(400, 300), marked(400, 300);
    CMyTesseryView::DrawPicture(&plain, pDoc->GetBoxCount(), pDoc->m_pSelectedBox, CRect(0, 0, 400, 300));
    CMyTesseryView::DrawPicture(&marked, pDoc->GetBoxCount(), pDoc->m_pSelectedBox, CRect(0, 0, 400, 300), false,
                                false, pDoc->GetProblems().get());
    int nRed = 0, nOther = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 300; ++y) {
            // Equal pixels count for nothing. A changed one goes to nRed if it became exactly
            // kErrorOutline, otherwise to nOther, so a single pixel of another colour fails the
            // test.
            if (plain.GetPixel(x, y) == marked.GetPixel(x, y)) continue;
            (marked.GetPixel(x, y) == kErrorOutline ? nRed : nOther)++;
        }
    EXPECT_GT(nRed, 100);
    EXPECT_EQ(nOther, 0);
}

TEST_P(Problems, AFilmWithoutProblemsDrawsAsBefore)
{
    CMyTesseryDoc* pDoc = OpenSample("h264_aac.mp4");
    ASSERT_NE(pDoc, nullptr);
    // A film without findings still has a problems object, just with zero counts; the drawing
    // below gets that object, not null.
    ASSERT_NE(pDoc->GetProblems(), nullptr);
    EXPECT_EQ(pDoc->GetProblems()->GetErrorCount() + pDoc->GetProblems()->GetWarningCount(), 0);
    EXPECT_EQ(Bar()->GetProblemCount(), 0);
    // The list shows a placeholder row while the problem count is 0, so its rows cannot be taken
    // for a count of findings.
    EXPECT_EQ(Bar()->GetList().GetRowText(0, 0).str(), "（没有发现问题）");
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0).str(), "就绪");
    // Both kinds of picture are compared under both rules, four pairs in all, and no pixel may
    // differ.
    for (bool bBytes : {false, true}) {
        CImageDC plain(400, 300), marked(400, 300);
        CMyTesseryView::DrawPicture(&plain, pDoc->GetBoxCount(), pDoc->m_pRoot, CRect(0, 0, 400, 300), false, bBytes);
        CMyTesseryView::DrawPicture(&marked, pDoc->GetBoxCount(), pDoc->m_pRoot, CRect(0, 0, 400, 300), false, bBytes,
                                    pDoc->GetProblems().get());
        int nDiffer = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 300; ++y) nDiffer += plain.GetPixel(x, y) != marked.GetPixel(x, y);
        EXPECT_EQ(nDiffer, 0);
    }
}

// Another document, or none, empties the bar; back on the first, its findings again.
TEST_P(Problems, TheBarFollowsTheActiveDocument)
{
    CMyTesseryDoc* pCrafted = OpenCrafted();
    ASSERT_NE(pCrafted, nullptr);
    EXPECT_EQ(Bar()->GetProblemCount(), 1);
    ASSERT_NE(OpenSample("h264_aac.mp4"), nullptr);
    EXPECT_EQ(Bar()->GetProblemCount(), 0);
    std::vector<CMDIChildWnd*> children = Frame()->GetMDIChildren();
    ASSERT_EQ(children.size(), 2u);
    // Activates whichever of the two windows is not active now, without relying on the order of
    // the list.
    Frame()->MDIActivate(children[0] == Frame()->MDIGetActive() ? children[1] : children[0]);
    AfxRunIdle();
    EXPECT_EQ(Bar()->GetProblemCount(), 1);
    // The count alone would not tell whose finding it is; the tree shows that it belongs to the
    // crafted film.
    EXPECT_EQ(Bar()->GetProblems()->GetTree(), pCrafted->GetTree());
}

// The lambda names the runs, so a failure reads as .../Own or .../Standard instead of a number.
INSTANTIATE_TEST_SUITE_P(Rules, Problems, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Standard" : "Own"; });

}  // namespace
