// SPDX-License-Identifier: Apache-2.0
// The samples bar in the viewer: hidden at the bottom at first, the View
// menu shows it and lists the active document's tracks; a track box's
// command shows that track; a sample chosen goes to the details bar with
// its bytes from the document's file; the bar follows another document, a
// rescan and a close; whether it shows is kept; F6 reaches it.
#include <QTest>

#include "app/FrameLayout.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "boxmodel/samples/SampleIndex.h"
#include "document/MyTesseryDoc.h"
#include "framework/CmdUI.h"
#include "framework/Idle.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "treebar/SamplesBar.h"

namespace {

class Samples : public CAppTest {
protected:
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
        if (Bar()->IsVisible()) Frame()->ShowControlBar(Bar(), FALSE, FALSE);
        theApp.WriteProfileInt("Layout", "SamplesBarVisible", 0);
        AfxRunIdle();
    }
    CSamplesBar* Bar() const { return Frame()->GetSamplesBar(); }
    void Command(UINT nID)
    {
        Frame()->SendMessage(WM_COMMAND, nID, 0);
        AfxRunIdle();
    }
    CCmdUIState Update(UINT nID)
    {
        CCmdUIState ui;
        ui.m_nID = nID;
        ui.DoUpdate(Frame(), TRUE);
        return ui;
    }
    // The tree bar's item of the box at a path of child indexes from the root item.
    HTREEITEM Item(std::initializer_list<int> path)
    {
        CTreeCtrl& tree = TreeBar()->m_wndTree;
        HTREEITEM h = tree.GetRootItem();
        for (int n : path) {
            h = tree.GetChildItem(h);
            for (int i = 0; i < n; ++i) h = tree.GetNextSiblingItem(h);
        }
        return h;
    }
};

}  // namespace

TEST_F(Samples, HiddenAtTheBottomTheViewMenuShowsItWithTheTracks)
{
    EXPECT_FALSE(Bar()->IsVisible());
    EXPECT_EQ(Bar()->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(Update(ID_VIEW_SAMPLESBAR).m_nCheck, 0);
    ASSERT_NE(OpenSample("index/bframes.mp4"), nullptr);
    // Hidden, it indexes nothing.
    EXPECT_EQ(Bar()->GetIndex(), nullptr);
    Command(ID_VIEW_SAMPLESBAR);
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_EQ(Update(ID_VIEW_SAMPLESBAR).m_nCheck, 1);
    ASSERT_NE(Bar()->GetIndex(), nullptr);
    EXPECT_EQ(Bar()->m_wndTracks.GetCount(), 2);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 75u);
    Command(ID_VIEW_SAMPLESBAR);
    EXPECT_FALSE(Bar()->IsVisible());
}

TEST_F(Samples, ATrackBoxsCommandShowsThatTrack)
{
    ASSERT_NE(OpenSample("index/bframes.mp4"), nullptr);
    // Nothing selected: nothing to show.
    EXPECT_FALSE(Update(ID_TRACK_SAMPLES).m_bEnabled);
    // bframes.mp4: ftyp, free, mdat, moov (mvhd, trak, trak, udta); the
    // second trak's mdia (after tkhd and edts).
    CTreeCtrl& tree = TreeBar()->m_wndTree;
    tree.SelectItem(Item({3, 2, 2}));
    ASSERT_EQ(tree.GetItemText(tree.GetSelectedItem()).str(), "mdia");
    EXPECT_TRUE(Update(ID_TRACK_SAMPLES).m_bEnabled);
    Command(ID_TRACK_SAMPLES);
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_EQ(Bar()->GetShownTrack(), 1);
    EXPECT_EQ(Bar()->m_wndTracks.GetSelected(), 1);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 48u);
    // The first trak: the first track.
    tree.SelectItem(Item({3, 1}));
    ASSERT_EQ(tree.GetItemText(tree.GetSelectedItem()).str(), "trak");
    Command(ID_TRACK_SAMPLES);
    EXPECT_EQ(Bar()->GetShownTrack(), 0);
    // The movie header is no track's.
    tree.SelectItem(Item({3, 0}));
    ASSERT_EQ(tree.GetItemText(tree.GetSelectedItem()).str(), "mvhd");
    EXPECT_FALSE(Update(ID_TRACK_SAMPLES).m_bEnabled);
}

TEST_F(Samples, ASampleChosenShowsInTheDetailsBarFromTheDocumentsFile)
{
    CMyTesseryDoc* pDoc = OpenSample("index/bframes.mp4");
    ASSERT_NE(pDoc, nullptr);
    Command(ID_VIEW_SAMPLESBAR);
    Bar()->m_wndList.SelectSample(3);
    const CBoxDetails& d = Frame()->GetBoxDetailsBar()->GetDetails();
    EXPECT_EQ(d.GetSampleNumber(), 3u);
    SAMPLE s;
    ASSERT_TRUE(Bar()->GetShownSamples()->GetSample(3, &s));
    ASSERT_EQ(d.GetBytesSize(), (int64_t)s.nSize);
    std::vector<unsigned char> file(s.nSize), shown(s.nSize);
    ASSERT_EQ(pDoc->GetFileReader()->ReadAt((int64_t)s.nOffset, file.data(), s.nSize), s.nSize);
    ASSERT_EQ(d.ReadBytes(d.GetBytesOffset(), shown.data(), s.nSize), s.nSize);
    EXPECT_EQ(shown, file);
    EXPECT_FALSE(d.GetMarks().empty());
    // A box selected in the tree bar takes the details bar back.
    TreeBar()->m_wndTree.SelectItem(Item({0}));
    EXPECT_EQ(Frame()->GetBoxDetailsBar()->GetDetails().GetSampleNumber(), 0u);
}

TEST_F(Samples, TheBarFollowsTheActiveDocumentARescanAndAClose)
{
    Command(ID_VIEW_SAMPLESBAR);
    CMyTesseryDoc* pFirst = OpenSample("index/bframes.mp4");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 75u);
    Bar()->m_wndList.SelectSample(10);
    CMyTesseryDoc* pSecond = OpenSample("h263_amr.3gp");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(Bar()->GetObservedDoc(), pSecond);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 5u);
    // The other rules: a new tree, indexed again.
    Command(ID_VIEW_STANDARD_RULES);
    ASSERT_TRUE(pSecond->FollowsStandardRules());
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 5u);
    Bar()->m_wndTracks.Select(1);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 50u);
    // Closed, one after the other: nothing listed at the end.
    pSecond->OnCloseDocument();
    AfxRunIdle();
    pFirst->OnCloseDocument();
    AfxRunIdle();
    EXPECT_EQ(Bar()->GetObservedDoc(), nullptr);
    EXPECT_EQ(Bar()->GetIndex(), nullptr);
    EXPECT_EQ(Bar()->m_wndList.GetRowCount(), 0u);
}

TEST_F(Samples, WhetherItShowsIsKeptAndF6ReachesIt)
{
    Command(ID_VIEW_SAMPLESBAR);
    ASSERT_NE(OpenSample("index/bframes.mp4"), nullptr);
    SaveFrameLayout(Frame());
    EXPECT_EQ(theApp.GetProfileInt("Layout", "SamplesBarVisible", -1), 1);
    Frame()->ShowControlBar(Bar(), FALSE, FALSE);
    RestoreFrameLayout(Frame(), SW_SHOWNORMAL);
    AfxRunIdle();
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_EQ(Bar()->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_BOTTOM);
    // F6 round the panes: the document window, the tree bar, the details bar, the samples.
    Frame()->ActivateFrame();
    bool bReached = false;
    for (int i = 0; i < 4 && !bReached; ++i) {
        Command(ID_NEXT_PANE);
        CWnd* pFocus = CWnd::GetFocus();
        bReached = pFocus && (pFocus == &Bar()->m_wndList || Bar()->m_wndList.IsChild(pFocus));
    }
    EXPECT_TRUE(bReached);
    // Hidden and saved: hidden after a restart, as at first.
    Frame()->ShowControlBar(Bar(), FALSE, FALSE);
    SaveFrameLayout(Frame());
    Frame()->ShowControlBar(Bar(), TRUE, FALSE);
    RestoreFrameLayout(Frame(), SW_SHOWNORMAL);
    EXPECT_FALSE(Bar()->IsVisible());
}
