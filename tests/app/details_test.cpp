// SPDX-License-Identifier: Apache-2.0
// The box details bar in the viewer: docked at the right, it shows the box
// selected in the tree bar; it goes empty when the tree it came from goes (on
// another window's activation, with the last window, under the other rules);
// an mdat of any size costs it the same few bytes of the file; Ctrl+C in it
// copies the field list past the main frame's accelerator; the View menu
// hides and shows it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/app/AppEnvironment.h"
#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "framework/CmdUI.h"
#include "framework/ControlBar.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "framework/QtConvert.h"
#include "tests/boxmodel/TempFile.h"
#include "framework/WinApp.h"
#include "res/resource.h"

using namespace fixture;

namespace {

class Details : public CAppTest {
protected:
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
    }
    CBoxDetailsBar* Bar() const { return Frame()->GetBoxDetailsBar(); }
    CTreeCtrl& Tree() const { return TreeBar()->m_wndTree; }
    HTREEITEM RootChild(int nIndex) const
    {
        HTREEITEM h = Tree().GetChildItem(Tree().GetRootItem());
        for (int i = 0; h && i < nIndex; ++i) h = Tree().GetNextSiblingItem(h);
        return h;
    }
    // The value of the bar's row called pszName, or "-" when there is none.
    std::string Shown(const char* pszName) const
    {
        for (const DETAIL_ROW& row : Bar()->GetDetails().GetRows())
            if (row.strName == pszName) return row.strValue.str();
        return "-";
    }
    bool Checked()
    {
        CCmdUIState ui;
        ui.m_nID = ID_VIEW_BOXDETAILSBAR;
        ui.DoUpdate(Frame(), FALSE);
        return ui.m_nCheck == 1;
    }
};

std::string FileBytes(const std::string& strPath, int64_t nOffset, size_t nCount)
{
    std::ifstream in(strPath, std::ios::binary);
    in.seekg(nOffset);
    std::string str(nCount, '\0');
    in.read(&str[0], (std::streamsize)nCount);
    str.resize((size_t)in.gcount());
    return str;
}

// A sparse file of nLength bytes: ftyp (20 bytes), an mdat with a 64-bit
// size over almost all of it, and a moov of kMoovSize bytes at the end.
const int64_t kMoovSize = 8 + 12 + 96;
void WriteSparseFilm(const std::string& strPath, int64_t nLength)
{
    std::string strMoov = Box("moov", FullBox("mvhd", 0, 0, Zeros(96)));
    ASSERT_EQ((int64_t)strMoov.size(), kMoovSize);
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat");
    uint64_t nMdat = (uint64_t)(nLength - 20 - (int64_t)strMoov.size());
    strHead += U32((uint32_t)(nMdat >> 32)) + U32((uint32_t)nMdat);
    FILE* f = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(strHead.data(), 1, strHead.size(), f);
    std::fseek(f, (long)(nLength - (int64_t)strMoov.size()), SEEK_SET);
    std::fwrite(strMoov.data(), 1, strMoov.size(), f);
    std::fclose(f);
}

}  // namespace

TEST_F(Details, TheBarIsDockedAtTheRightAndStartsEmpty)
{
    ASSERT_NE(Bar(), nullptr);
    CString strTitle;
    Bar()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, "节点详情");
    EXPECT_EQ(Bar()->GetDlgCtrlID(), (int)IDW_BOXDETAILSBAR);
    EXPECT_EQ(Bar()->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_TRUE(Bar()->IsVisible());
    CRect rcTree, rcBar, rcFrame;
    TreeBar()->GetWindowRect(&rcTree);
    Bar()->GetWindowRect(&rcBar);
    Frame()->GetWindowRect(&rcFrame);
    EXPECT_GT(rcBar.left, rcTree.right);
    EXPECT_GT(rcBar.left, rcFrame.left + rcFrame.Width() / 2);
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());
}

TEST_F(Details, SelectingABoxInTheTreeShowsItsDetailsAndBytes)
{
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    Tree().SelectItem(RootChild(1));
    EXPECT_EQ(Shown("路径"), "/1");
    EXPECT_EQ(Shown("类型"), "moov");
    const CBox* pMoov = pDoc->m_pRoot->FindByPath("/1");
    ASSERT_NE(pMoov, nullptr);
    EXPECT_EQ(Bar()->GetDetails().GetOffset(), pMoov->GetOffset64());
    std::string strBytes((size_t)pMoov->GetSize64(), '\0');
    strBytes.resize(Bar()->GetDetails().ReadBytes(pMoov->GetOffset64(), strBytes.data(), (uint32_t)strBytes.size()));
    EXPECT_EQ(strBytes, FileBytes(std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp", pMoov->GetOffset64(),
                                  (size_t)pMoov->GetSize64()));
    EXPECT_EQ(Bar()->m_wndHex.GetShownSize(), pMoov->GetSize64());
    EXPECT_EQ(Shown("size"), std::to_string(pMoov->GetSize64()));

    // The down key moves on to mdat; a double click keeps its meaning.
    QTest::keyClick(Tree().GetClientWidget(), Qt::Key_Down);
    EXPECT_EQ(Shown("路径"), "/2");
    EXPECT_EQ(Shown("类型"), "mdat");
    EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
    NMHDR nm{};
    LRESULT lResult = -1;
    TreeBar()->m_wndTree.OnDblClk(&nm, &lResult);
    ASSERT_NE(pDoc->m_pSelectedBox, nullptr);
    EXPECT_EQ(pDoc->m_pSelectedBox->GetPath(), "/2");
    EXPECT_EQ(Shown("路径"), "/2");

    // The root item stands for no box.
    Tree().SelectItem(Tree().GetRootItem());
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());
}

TEST_F(Details, TheDetailsGoWithTheTreeTheyCameFrom)
{
    CMyTesseryDoc* pFirst = OpenSample("h263_amr.3gp");
    ASSERT_NE(pFirst, nullptr);
    CMDIChildWnd* pFirstFrame = Frame()->MDIGetActive();
    Tree().SelectItem(RootChild(0));
    ASSERT_EQ(Shown("类型"), "ftyp");

    // Another window becomes active, then the first again.
    CMyTesseryDoc* pSecond = OpenSample("mpeg4_aac.mp4");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());
    Tree().SelectItem(RootChild(0));
    EXPECT_FALSE(Bar()->GetDetails().IsEmpty());
    Frame()->MDIActivate(pFirstFrame);
    AfxRunIdle();
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());

    // The other rules scan every document again.
    Tree().SelectItem(RootChild(1));
    ASSERT_EQ(Shown("类型"), "moov");
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_RULES, 0);
    ASSERT_TRUE(pFirst->FollowsStandardRules());
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());
    Tree().SelectItem(RootChild(1));
    EXPECT_EQ(Shown("类型"), "moov");   // a box of the new tree, read from the same file

    // The last windows go.
    pSecond->OnCloseDocument();
    AfxRunIdle();
    Tree().SelectItem(RootChild(2));
    ASSERT_EQ(Shown("类型"), "mdat");
    pFirst->OnCloseDocument();
    AfxRunIdle();
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    EXPECT_TRUE(Bar()->GetDetails().IsEmpty());
    EXPECT_EQ(Bar()->m_wndFields.GetRowCount(), 0);
}

TEST_F(Details, AnMdatOfAnySizeCostsTheSameFewBytesOfTheFile)
{
    CMyTesseryDoc::SetStandardRules(TRUE);
    std::vector<int64_t> vecRead;
    for (int64_t nLength : {(int64_t)100 << 20, (int64_t)6 << 30}) {
        CTempFile file("");
        WriteSparseFilm(file.m_strPath, nLength);
        CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
        ASSERT_NE(pDoc, nullptr);
        AfxRunIdle();
        int64_t nBefore = pDoc->GetKeptFile().GetBytesRead();
        Tree().SelectItem(RootChild(1));
        vecRead.push_back(pDoc->GetKeptFile().GetBytesRead() - nBefore);
        EXPECT_EQ(Shown("类型"), "mdat");
        EXPECT_EQ(Shown("largesize"), std::to_string(nLength - 20 - kMoovSize));
        EXPECT_EQ(Bar()->GetDetails().GetHeaderSize(), 16);
        EXPECT_EQ(Bar()->m_wndHex.GetShownSize(), nLength - 20 - kMoovSize);   // all of it scrolls
        // The moov past the mdat, beyond 32-bit offsets in the larger file.
        Tree().SelectItem(RootChild(2));
        CString strOffset;
        strOffset.Format("%lld (0x%llX)", (long long)(nLength - kMoovSize), (unsigned long long)(nLength - kMoovSize));
        EXPECT_EQ(Shown("偏移"), strOffset.str());
        EXPECT_EQ(Shown("type"), "moov");
        pDoc->OnCloseDocument();
        AfxRunIdle();
    }
    ASSERT_EQ(vecRead.size(), 2u);
    EXPECT_EQ(vecRead[0], vecRead[1]);
    EXPECT_LT(vecRead[1], 256 * 1024);
}

TEST_F(Details, CtrlCInTheBarCopiesTheFieldListPastTheMainFramesAccelerator)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    Frame()->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()->GetWidget()));
    Tree().SelectItem(RootChild(0));
    ASSERT_FALSE(Bar()->GetDetails().IsEmpty());

    // In the tree bar the key is the Edit menu's, which copies nothing here.
    QApplication::clipboard()->setText("before");
    Tree().GetClientWidget()->setFocus();
    QTest::keyClick(Tree().GetClientWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    QWidget* pList = Bar()->m_wndFields.GetClientWidget();
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_C, Qt::ControlModifier);
    CString strCopied = FromQString(QApplication::clipboard()->text());
    EXPECT_EQ(strCopied, Bar()->GetDetailsText());
    EXPECT_EQ(strCopied.str().rfind("路径\t/0\n类型\tftyp\n", 0), 0u) << strCopied.str();
}

TEST_F(Details, TheViewMenuHidesTheBarAndBringsItBack)
{
    EXPECT_TRUE(Checked());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_BOXDETAILSBAR, 0);
    AfxRunIdle();
    EXPECT_FALSE(Bar()->IsVisible());
    EXPECT_FALSE(Checked());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_BOXDETAILSBAR, 0);
    AfxRunIdle();
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Bar()->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_RIGHT);
}

TEST_F(Details, EditCopyCopiesFromTheBarWhileItHasTheFocus)
{
    // 编辑 → 复制 is enabled while the focus is in the bar and it shows a box;
    // then it copies the field list. Elsewhere it stays grey.
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    Tree().SelectItem(RootChild(0));
    ASSERT_FALSE(Bar()->GetDetails().IsEmpty());
    auto CopyEnabled = [this] {
        CCmdUIState ui;
        ui.m_nID = ID_EDIT_COPY;
        ui.DoUpdate(Frame(), TRUE);
        return ui.m_bEnabled;
    };
    Tree().SetFocus();
    EXPECT_FALSE(CopyEnabled());
    QApplication::clipboard()->setText("before");
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    Bar()->m_wndHex.SetFocus();
    EXPECT_TRUE(CopyEnabled());
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(FromQString(QApplication::clipboard()->text()), Bar()->GetDetailsText());

    Bar()->ClearDetails();
    EXPECT_FALSE(CopyEnabled());
}
