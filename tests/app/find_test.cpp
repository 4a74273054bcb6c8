// SPDX-License-Identifier: Apache-2.0
// Edit → Find, Find next and before, Go to offset in the application, the
// user played through the dialogs: the hits listed in the bar below, each
// selected in the tree bar and shown in the details bar with its bytes
// highlighted; a query that cannot be searched for says why; Escape stops a
// long search; the list goes with the tree it was found in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <string>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "boxmodel/Box.h"
#include "document/MyTesseryDoc.h"
#include "framework/Dialog.h"
#include "framework/Idle.h"
#include "framework/WorkProgress.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/TempFile.h"
#include "tests/framework/EventProbe.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "treebar/FindResultsBar.h"

using namespace fixture;

namespace {

class Find : public CAppTest {
protected:
    void TearDown() override
    {
        Seam().m_fnModal = nullptr;
        CWorkProgress::s_nShowAfterMs = m_nShowAfter;
        CWorkProgress::s_nPaintEveryMs = m_nPaintEvery;
        QCoreApplication::processEvents();
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
        // The next tests find the frame as it started: the bar hidden, the
        // dialogs gone, the main window active.
        Frame()->ShowControlBar(Results(), FALSE, FALSE);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Frame()->GetWidget()->window()->activateWindow();
        QCoreApplication::processEvents();
    }
    CFindResultsBar* Results() const { return Frame()->GetFindResultsBar(); }
    CBoxDetailsBar* Details() const { return Frame()->GetBoxDetailsBar(); }
    CTreeCtrl& Tree() const { return TreeBar()->m_wndTree; }
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }
    // The box of the tree bar's selected item, or null.
    const CBox* TreeSelection() const
    {
        HTREEITEM h = Tree().GetSelectedItem();
        return h ? reinterpret_cast<const CBox*>(Tree().GetItemData(h)) : nullptr;
    }
    std::string Status() const { return Frame()->m_wndStatusBar.GetPaneText(0).str(); }
    // The details bar's chosen row's name, or "-".
    std::string ChosenField() const
    {
        int nRow = Details()->m_wndFields.GetSelectedRow();
        return nRow < 0 ? "-" : Details()->m_wndFields.GetRowText(nRow, 0).str();
    }
    static void SetText(CDialog* p, UINT nID, const std::string& str)
    {
        if (CWnd* pCtrl = p->GetDlgItem((int)nID)) pCtrl->SetWindowText(str.c_str());
    }
    // Edit → Find answered with the kind's radio button, the text and a field's name.
    void FindAs(UINT nKind, const std::string& strText, const std::string& strName = std::string())
    {
        Seam().m_fnModal = [=](CDialog* p) {
            p->ClickButton((int)nKind);
            SetText(p, IDC_FIND_TEXT, strText);
            SetText(p, IDC_FIND_FIELDNAME, strName);
            p->ClickButton(IDOK);
        };
        Command(ID_EDIT_FIND_BOX);
        Seam().m_fnModal = nullptr;
    }
    void GoTo(const std::string& strOffset)
    {
        Seam().m_fnModal = [=](CDialog* p) {
            SetText(p, IDC_GOTO_OFFSET, strOffset);
            p->ClickButton(IDOK);
        };
        Command(ID_EDIT_GOTO_OFFSET);
        Seam().m_fnModal = nullptr;
    }
    // Hit nHit is what the bars show: its box selected in the tree bar and
    // shown in the details bar, its bytes highlighted.
    void ExpectShown(int nHit)
    {
        ASSERT_LT(nHit, Results()->GetHitCount());
        const FIND_HIT& hit = Results()->GetHit(nHit);
        EXPECT_EQ(Results()->GetCurrentHit(), nHit);
        EXPECT_EQ(Results()->m_wndList.GetSelectedRow(), nHit);
        EXPECT_EQ(TreeSelection(), hit.pBox);
        ASSERT_NE(Details()->GetShownBox(), nullptr);
        EXPECT_EQ(Details()->GetShownBox().get(), hit.pBox);
        EXPECT_EQ(Details()->m_wndHex.GetHighlightOffset(), hit.nOffset);
        EXPECT_EQ(Details()->m_wndHex.GetHighlightSize(), hit.nSize);
        EXPECT_EQ(Status(), "第 " + std::to_string(nHit + 1) + " 处，共 " + std::to_string(Results()->GetHitCount()) + " 处");
    }

    int m_nShowAfter = CWorkProgress::s_nShowAfterMs;
    int m_nPaintEvery = CWorkProgress::s_nPaintEveryMs;
};

}  // namespace

TEST_F(Find, ATypeFindsEveryBoxOfItAndF3GoesRoundThem)
{
    CMyTesseryDoc* pDoc = OpenSample("h264_aac.mp4");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(Results()->IsVisible());
    FindAs(IDC_FIND_TYPE, "stsz");
    ASSERT_EQ(Results()->GetHitCount(), 2);
    EXPECT_TRUE(Results()->IsVisible());
    EXPECT_EQ(Results()->GetHit(0).pBox, pDoc->m_pRoot->FindByPath("/1/1/2/2/2/5"));
    EXPECT_EQ(Results()->GetHit(1).pBox, pDoc->m_pRoot->FindByPath("/1/2/2/2/2/3"));
    EXPECT_EQ(Results()->m_wndList.GetRowText(0, 0), "stsz  /1/1/2/2/2/5");
    ExpectShown(0);
    // A box found by its type: its header, no field chosen; the document's selection too.
    EXPECT_EQ(ChosenField(), "-");
    EXPECT_EQ(pDoc->GetBoxSelection().get(), Results()->GetHit(0).pBox);
    Command(ID_EDIT_FIND_NEXT_BOX);
    ExpectShown(1);
    Command(ID_EDIT_FIND_NEXT_BOX);
    ExpectShown(0);
    Command(ID_EDIT_FIND_PREV_BOX);
    ExpectShown(1);
    // A row chosen in the list goes there too.
    Results()->m_wndList.SelectRow(0);
    ExpectShown(0);
}

TEST_F(Find, BytesAndFieldsAreShownInTheFieldThatHoldsThem)
{
    CMyTesseryDoc* pDoc = OpenSample("h264_aac.mp4");
    ASSERT_NE(pDoc, nullptr);
    // "Lavc", in the compressor name of the avc1 sample entry.
    FindAs(IDC_FIND_BYTES, "4c 61 76 63");
    ASSERT_GE(Results()->GetHitCount(), 1);
    EXPECT_EQ(Results()->GetHit(0).pBox, pDoc->m_pRoot->FindByPath("/1/1/2/2/2/0/0"));
    ExpectShown(0);
    EXPECT_EQ(ChosenField(), "compressorname");
    // A field by its name and value.
    FindAs(IDC_FIND_FIELD, "10240", "timescale");
    ASSERT_EQ(Results()->GetHitCount(), 1);
    EXPECT_EQ(Results()->GetHit(0).strField, "timescale");
    EXPECT_EQ(Results()->GetHit(0).pBox, pDoc->m_pRoot->FindByPath("/1/1/2/0"));
    ExpectShown(0);
    EXPECT_EQ(ChosenField(), "timescale");
    // What is not there: the list says so, nothing moves.
    const CBox* pBefore = TreeSelection();
    FindAs(IDC_FIND_BYTES, "de ad be ef de ad");
    EXPECT_EQ(Results()->GetHitCount(), 0);
    EXPECT_EQ(Results()->m_wndList.GetRowText(0, 0), "（没有找到）");
    EXPECT_EQ(Status(), "没有找到");
    EXPECT_EQ(TreeSelection(), pBefore);
}

TEST_F(Find, AnEntryDeepInATableIsShownOnItsPage)
{
    std::string strSizes = U32(0) + U32(100000);
    for (uint32_t i = 0; i < 100000; ++i) strSizes += U32(1000 + i);
    CTempFile file(Box("ftyp", "isom" + U32(0)) +
                   Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", FullBox("stsz", 0, 0, strSizes)))))));
    ASSERT_NE(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
    AfxRunIdle();
    FindAs(IDC_FIND_FIELD, "entry_size 77777");
    ASSERT_EQ(Results()->GetHitCount(), 1);
    EXPECT_EQ(Results()->GetHit(0).strField, "entry[76777]");
    ExpectShown(0);
    EXPECT_EQ(ChosenField(), "entry[76777]");
    EXPECT_LT(Details()->m_wndFields.GetRowCount(), 600);
}

TEST_F(Find, WhatCannotBeSearchedForSaysWhyAndTheDialogStays)
{
    ASSERT_NE(OpenSample("h264_aac.mp4"), nullptr);
    std::vector<bool> open;
    std::string strHint;
    Seam().m_fnModal = [&](CDialog* p) {
        p->ClickButton(IDC_FIND_PATH);
        strHint = qobject_cast<QLabel*>(p->GetDlgItem(IDC_FIND_HINT)->GetClientWidget())->text().toStdString();
        SetText(p, IDC_FIND_TEXT, "1/1");
        p->ClickButton(IDOK);
        open.push_back(p->IsModalRunning() != FALSE);
        SetText(p, IDC_FIND_TEXT, "moov/trak[1]");
        p->ClickButton(IDOK);
        open.push_back(p->IsModalRunning() != FALSE);
    };
    Command(ID_EDIT_FIND_BOX);
    EXPECT_EQ(open, (std::vector<bool>{true, false}));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("路径的写法"), std::string::npos) << m_messages[0];
    EXPECT_NE(strHint.find("moov/trak[1]/mdia"), std::string::npos) << strHint;
    ASSERT_EQ(Results()->GetHitCount(), 1);
    EXPECT_EQ(Results()->GetHit(0).pBox->GetPath(), "/1/2");
    // The next time the dialog opens with what was looked for.
    std::string strText;
    UINT nPath = 0;
    Seam().m_fnModal = [&](CDialog* p) {
        CString str;
        p->GetDlgItem(IDC_FIND_TEXT)->GetWindowText(str);
        strText = str.str();
        nPath = p->IsDlgButtonChecked(IDC_FIND_PATH);
        p->ClickButton(IDCANCEL);
    };
    Command(ID_EDIT_FIND_BOX);
    EXPECT_EQ(strText, "moov/trak[1]");
    EXPECT_EQ(nPath, 1u);
    EXPECT_EQ(Results()->GetHitCount(), 1);   // Cancel keeps the list
}

TEST_F(Find, GoToOffsetSelectsTheDeepestBoxAndShowsTheOffset)
{
    CTempFile file(Box("ftyp", "isom" + U32(0)) + Box("moov", FullBox("mvhd", 0, 0, Zeros(96))) + "junk");
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    AfxRunIdle();
    GoTo("0x20");   // mvhd's version byte
    EXPECT_EQ(TreeSelection(), pDoc->m_pRoot->FindByPath("/1/0"));
    EXPECT_EQ(Details()->GetShownBox().get(), pDoc->m_pRoot->FindByPath("/1/0"));
    EXPECT_EQ(ChosenField(), "version");
    EXPECT_EQ(Details()->m_wndHex.GetHighlightOffset(), 0x20);
    EXPECT_EQ(Details()->m_wndHex.GetHighlightSize(), 1);
    EXPECT_EQ(Status(), "偏移 0x20（32）在 mvhd /1/0 中");
    // Bytes of no box: the whole file shows, nothing is selected.
    GoTo("133");
    EXPECT_EQ(TreeSelection(), nullptr);
    EXPECT_EQ(pDoc->GetBoxSelection(), nullptr);
    EXPECT_EQ(Details()->GetShownBox().get(), pDoc->m_pRoot);
    EXPECT_EQ(Details()->m_wndHex.GetShownOffset(), 0);
    EXPECT_EQ(Details()->m_wndHex.GetShownSize(), 136);
    EXPECT_EQ(Details()->m_wndHex.GetHighlightOffset(), 133);
    EXPECT_EQ(Status(), "偏移 0x85（133）不在任何节点中");
    // Past the end: said, and the dialog stays.
    m_messages.clear();
    bool bOpen = false;
    Seam().m_fnModal = [&](CDialog* p) {
        SetText(p, IDC_GOTO_OFFSET, "136");
        p->ClickButton(IDOK);
        bOpen = p->IsModalRunning() != FALSE;
        p->ClickButton(IDCANCEL);
    };
    Command(ID_EDIT_GOTO_OFFSET);
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "文件只有 136 字节：偏移从 0 到 135。");
}

TEST_F(Find, TheListGoesWithItsTreeAndF3ThenAsksAgain)
{
    CMyTesseryDoc* pDoc = OpenSample("h264_aac.mp4");
    ASSERT_NE(pDoc, nullptr);
    FindAs(IDC_FIND_TYPE, "trak");
    ASSERT_EQ(Results()->GetHitCount(), 2);
    std::weak_ptr<const CBoxTree> pOld = pDoc->GetTree();
    Command(ID_VIEW_STANDARD_RULES);
    ASSERT_TRUE(pDoc->FollowsStandardRules());
    EXPECT_EQ(Results()->GetHitCount(), 0);
    EXPECT_EQ(Results()->m_wndList.GetRowCount(), 0);
    EXPECT_TRUE(pOld.expired());
    int nAsked = 0;
    Seam().m_fnModal = [&](CDialog* p) {
        ++nAsked;
        p->ClickButton(IDOK);   // trak again, in the new tree
    };
    Command(ID_EDIT_FIND_NEXT_BOX);
    Seam().m_fnModal = nullptr;
    EXPECT_EQ(nAsked, 1);
    ASSERT_EQ(Results()->GetHitCount(), 2);
    EXPECT_EQ(Results()->GetTree(), pDoc->GetTree());
    ExpectShown(0);
}

TEST_F(Find, EscapeStopsALongSearch)
{
    CTempFile file(Box("ftyp", "isom" + U32(0)) + Box("mdat", std::string(48 << 20, 'z')));
    ASSERT_NE(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
    AfxRunIdle();
    CWorkProgress::s_nShowAfterMs = 0;
    CWorkProgress::s_nPaintEveryMs = 0;
    CEventProbe probe;
    std::string strSeen;
    probe.m_fn = [&] { strSeen = Status(); };
    probe.Post();
    PostEscape();
    FindAs(IDC_FIND_BYTES, "41 42 43 44");
    EXPECT_EQ(probe.m_nDelivered, 1);
    EXPECT_EQ(strSeen.rfind("正在查找… ", 0), 0u) << strSeen;
    EXPECT_TRUE(Results()->GetResult().bCancelled);
    EXPECT_EQ(Results()->GetHitCount(), 0);
    EXPECT_EQ(Results()->m_wndList.GetRowText(0, 0), "（查找已取消：只列出了取消前找到的）");
    EXPECT_EQ(Status(), "查找已取消，没有找到");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
