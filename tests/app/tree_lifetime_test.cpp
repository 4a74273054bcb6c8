// SPDX-License-Identifier: Apache-2.0
// The box tree's life in the viewer: the tree bar and the details bar hold
// what they show, so they keep working, whatever runs before they hear of it,
// when the active document rescans under the other rules with a box selected
// and expanded, and when a document closes while its tree is listed; the old
// tree goes once they let go. A document whose rescan fails keeps its tree and
// says which rules it follows, while the View menu shows the rules set.
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "boxmodel/Box.h"
#include "document/BoxDocObserver.h"
#include "document/MyTesseryDoc.h"
#include "framework/CmdUI.h"
#include "framework/Idle.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/TempFile.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"

using namespace fixture;

namespace {

// Observes a document ahead of the bars and, told of a new tree, uses both
// bars at once: what they show is then still the old tree.
class CEarlyUser final : public CBoxDocObserver {
public:
    explicit CEarlyUser(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    void OnTreeReplaced(const CBoxTreeRef& pTree) override
    {
        if (!pTree) return;
        CBoxTreeBar* pBar = m_pFrame->GetBoxTreeBar();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The down key selects the next item, whose box is reported.
        QTest::keyClick(pBar->m_wndTree.GetClientWidget(), Qt::Key_Down);
        HTREEITEM hItem = pBar->m_wndTree.GetSelectedItem();
        m_vecSeen.push_back(hItem ? pBar->m_wndTree.GetItemText(hItem).str() : "(none)");
        // The double click reports that old box's path text.
        NMHDR nm{};
        LRESULT lResult = -1;
        pBar->m_wndTree.OnDblClk(&nm, &lResult);
        CBoxDetailsBar* pDetails = m_pFrame->GetBoxDetailsBar();
        pDetails->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_vecSeen.push_back(pDetails->GetShownBox() ? pDetails->GetShownBox()->GetPath() : "(none)");
    }
    void OnSelectionChanged(const CBoxRef&) override {}

    std::vector<std::string> m_vecSeen;

private:
    CMainFrame* m_pFrame;
};

class TreeLifetime : public CAppTest {
protected:
    void TearDown() override
    {
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
    }
    CBoxTreeCtrl& Tree() const { return TreeBar()->m_wndTree; }
    CBoxDetailsBar* Details() const { return Frame()->GetBoxDetailsBar(); }
    HTREEITEM RootChild(int nIndex) const
    {
        HTREEITEM h = Tree().GetChildItem(Tree().GetRootItem());
        for (int i = 0; h && i < nIndex; ++i) h = Tree().GetNextSiblingItem(h);
        return h;
    }
    bool IsExpanded(HTREEITEM h) const { return (Tree().GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
    // moov and its trak expanded in the tree bar, the trak selected: the details show it.
    void SelectTrak()
    {
        HTREEITEM hMoov = RootChild(1);
        Tree().Expand(hMoov, TVE_EXPAND);
        HTREEITEM hTrak = Tree().GetNextSiblingItem(Tree().GetChildItem(hMoov));
        Tree().Expand(hTrak, TVE_EXPAND);
        Tree().SelectItem(hTrak);
    }
    std::string ShownPath() const { return Details()->GetShownBox() ? Details()->GetShownBox()->GetPath() : "(none)"; }
    void Switch() { Frame()->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_RULES, 0); }
    bool Checked()
    {
        CCmdUIState ui;
        ui.m_nID = ID_VIEW_STANDARD_RULES;
        ui.DoUpdate(Frame(), FALSE);
        return ui.m_nCheck == 1;
    }
    std::string ActiveName() const
    {
        CString str;
        if (CMDIChildWnd* p = Frame()->MDIGetActive()) p->GetWindowText(str);
        return str.str();
    }
    std::string StatusText() const { return Frame()->m_wndStatusBar.GetPaneText(0).str(); }
};

std::string SampleBytes(const char* pszName)
{
    std::ifstream in(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

namespace {

struct RescanCase {
    const char* pszName;
    bool bRootItem;   // the root item selected after the trak was: the tree bar alone holds the tree
    std::vector<std::string> vecSeen;
    const char* pszChosen;   // the path of the picture's box after the double click
};

void PrintTo(const RescanCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class TreeLifetimeRescan : public TreeLifetime, public ::testing::WithParamInterface<RescanCase> {};

}  // namespace

TEST_P(TreeLifetimeRescan, TheBarsLiveThroughARescanWithABoxSelectedAndExpanded)
{
    const RescanCase& c = GetParam();
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    CEarlyUser early(Frame());
    early.Observe(pDoc);
    Frame()->OnActiveDocChanged(pDoc);   // the bars observe after it now
    early.m_vecSeen.clear();             // what it saw when it began
    SelectTrak();
    ASSERT_EQ(ShownPath(), "/1/1");
    if (c.bRootItem) Tree().SelectItem(Tree().GetRootItem());
    std::weak_ptr<const CBoxTree> pOld = pDoc->GetTree();

    Switch();
    ASSERT_TRUE(pDoc->FollowsStandardRules());
    // Used before they heard, the bars showed the old tree, whole.
    EXPECT_EQ(early.m_vecSeen, c.vecSeen);
    // The double click's path text found the same place in the new tree.
    ASSERT_NE(pDoc->m_pSelectedBox, nullptr);
    EXPECT_EQ(CBoxTree::Of(pDoc->m_pSelectedBox), pDoc->GetTree().get());
    EXPECT_EQ(pDoc->m_pSelectedBox->GetPath(), c.pszChosen);
    // Then they heard: the new tree as a fresh fill lists it, nothing
    // selected, no details; and the old tree is gone.
    EXPECT_TRUE(TreeBar()->IsListing(pDoc->m_pRoot));
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov", "mdat"}));
    EXPECT_TRUE(IsExpanded(Tree().GetRootItem()));
    EXPECT_FALSE(IsExpanded(RootChild(1)));
    EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
    EXPECT_TRUE(Details()->GetDetails().IsEmpty());
    EXPECT_EQ(Details()->GetShownBox(), nullptr);
    EXPECT_TRUE(pOld.expired());
    EXPECT_TRUE(m_messages.empty());

    // They go on with the new tree.
    SelectTrak();
    EXPECT_EQ(ShownPath(), "/1/1");
    EXPECT_EQ(CBoxTree::Of(Details()->GetShownBox().get()), pDoc->GetTree().get());
    EXPECT_EQ(pDoc->GetBoxSelection(), Details()->GetShownBox());
}

INSTANTIATE_TEST_SUITE_P(Selected, TreeLifetimeRescan,
                         ::testing::Values(RescanCase{"Box", false, {"tkhd", "/1/1"}, "/1/1/0"},
                                           RescanCase{"RootItem", true, {"ftyp", "(none)"}, "/0"}),
                         [](const auto& tpi) { return std::string(tpi.param.pszName); });

TEST_F(TreeLifetime, TheBarsLetGoOfADocumentThatClosesWhileItsTreeIsListed)
{
    CMyTesseryDoc* pFirst = OpenSample("mpeg4_aac.mp4");
    ASSERT_NE(pFirst, nullptr);
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    SelectTrak();
    ASSERT_EQ(ShownPath(), "/1/1");
    std::weak_ptr<const CBoxTree> pTree = pDoc->GetTree(), pFirstTree = pFirst->GetTree();

    pDoc->OnCloseDocument();
    AfxRunIdle();
    EXPECT_TRUE(pTree.expired());
    // The window left is active: its tree is listed afresh.
    EXPECT_TRUE(TreeBar()->IsListing(pFirst->m_pRoot));
    EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
    EXPECT_TRUE(Details()->GetDetails().IsEmpty());
    Tree().SelectItem(RootChild(0));
    EXPECT_EQ(ShownPath(), "/0");

    pFirst->OnCloseDocument();
    AfxRunIdle();
    EXPECT_TRUE(pFirstTree.expired());
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
    EXPECT_EQ(Details()->GetShownBox(), nullptr);
    EXPECT_TRUE(Details()->GetDetails().IsEmpty());
    // The placeholder stands for no box: selected, double-clicked, painted.
    Tree().SelectItem(Tree().GetRootItem());
    NMHDR nm{};
    LRESULT lResult = -1;
    Tree().OnDblClk(&nm, &lResult);
    TreeBar()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(Details()->GetDetails().IsEmpty());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(TreeLifetime, ADocumentThatCannotFollowTheOtherRulesKeepsItsTreeAndSaysSo)
{
    CMyTesseryDoc* pOther = OpenSample("mpeg4_aac.mp4");
    ASSERT_NE(pOther, nullptr);
    CMDIChildWnd* pOtherFrame = Frame()->MDIGetActive();
    CTempFile file(SampleBytes("h263_amr.3gp"));   // a copy that can go
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    AfxRunIdle();
    CMDIChildWnd* pFrame = Frame()->MDIGetActive();
    const std::string strName = file.m_strPath.substr(file.m_strPath.rfind('/') + 1);
    SelectTrak();
    const CBoxTree* pTree = pDoc->GetTree().get();
    ASSERT_EQ(unlink(file.m_strPath.c_str()), 0);

    Switch();
    // The menu shows the rules set, which every load follows from now on.
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(pOther->FollowsStandardRules());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("找不到该文件"), std::string::npos) << m_messages[0];
    // The document whose file is gone keeps its tree, and its window and the
    // status bar say which rules that tree follows; the bars go on showing it.
    EXPECT_EQ(pDoc->GetTree().get(), pTree);
    EXPECT_FALSE(pDoc->FollowsStandardRules());
    EXPECT_EQ(ActiveName(), strName + "（仍按本程序自己的规则解析）");
    EXPECT_EQ(StatusText(), "注意：未能按标准结构重新解析，这个文件仍按本程序自己的规则解析");
    ASSERT_NE(Tree().GetSelectedItem(), nullptr);
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelectedItem()), "trak");
    EXPECT_TRUE(IsExpanded(RootChild(1)));
    EXPECT_EQ(ShownPath(), "/1/1");

    // The other window: its document follows the rules set, and says nothing.
    Frame()->MDIActivate(pOtherFrame);
    AfxRunIdle();
    EXPECT_EQ(ActiveName(), "mpeg4_aac.mp4");
    EXPECT_EQ(StatusText(), "就绪");
    Frame()->MDIActivate(pFrame);
    AfxRunIdle();
    EXPECT_EQ(StatusText(), "注意：未能按标准结构重新解析，这个文件仍按本程序自己的规则解析");

    // Back to the own rules: that document follows them already, nothing to
    // scan and nothing to say; the mark goes.
    Switch();
    EXPECT_FALSE(Checked());
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(pDoc->GetTree().get(), pTree);
    EXPECT_EQ(ActiveName(), strName);
    EXPECT_EQ(StatusText(), "就绪");
    EXPECT_FALSE(pOther->FollowsStandardRules());
}
