// SPDX-License-Identifier: Apache-2.0
// The box tree as a screen reader sees it: a tree named after its bar whose
// children are the rows in view, named by their texts, the caret's row
// selected, expandable rows saying whether they are open.
#include <QAccessible>
#include <QScrollBar>

#include "tests/treebar/TreeBarFixture.h"
#include "framework/TreeCtrlWidget.h"

using namespace fixture;

namespace {
std::vector<std::string> RowNames(QAccessibleInterface* pTree)
{
    std::vector<std::string> v;
    for (int i = 0; i < pTree->childCount(); ++i) v.push_back(pTree->child(i)->text(QAccessible::Name).toStdString());
    return v;
}
}  // namespace

TEST_F(TreeBarFixture, AScreenReaderReadsTheRowsInView)
{
    CTestTree pRoot;
    CBox* pMoov = AddBox(pRoot.get(), "moov");
    AddBox(pMoov, "mvhd");
    for (int i = 0; i < 200; ++i) AddBox(pRoot.get(), i == 0 ? "\xa9too" : "free");
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    QAccessibleInterface* pTree = QAccessible::queryAccessibleInterface(Tree().GetClientWidget());
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->role(), QAccessible::Tree);
    EXPECT_EQ(pTree->text(QAccessible::Name).toStdString(), "数据浏览条");
    auto* pWidget = static_cast<CTreeCtrlWidget*>(Tree().GetClientWidget());
    // Only the rows in view (and the one cut at the bottom), not all 202.
    ASSERT_EQ(pTree->childCount(), pWidget->PageRows() + 1);
    std::vector<std::string> names = RowNames(pTree);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"root", "moov", "©too", "free"}));
    QAccessibleInterface* pMoovRow = pTree->child(1);
    EXPECT_EQ(pMoovRow->role(), QAccessible::TreeItem);
    EXPECT_TRUE(pMoovRow->state().expandable);
    EXPECT_TRUE(pMoovRow->state().collapsed);
    EXPECT_EQ(pTree->indexOfChild(pMoovRow), 1);

    // The caret's row is selected; opened, moov shows its child next.
    HTREEITEM hMoov = Tree().GetChildItem(Tree().GetRootItem());
    Tree().SelectItem(hMoov);
    Tree().Expand(hMoov, TVE_EXPAND);
    EXPECT_TRUE(pMoovRow->state().selected);
    EXPECT_TRUE(pMoovRow->state().expanded);
    EXPECT_EQ(pTree->child(2)->text(QAccessible::Name).toStdString(), "mvhd");
    // Scrolled, the children are the rows then in view.
    pWidget->verticalScrollBar()->setValue(100);
    EXPECT_EQ(pTree->child(0)->text(QAccessible::Name).toStdString(), "free");
    EXPECT_FALSE(pTree->child(0)->rect().isEmpty());
}
