// SPDX-License-Identifier: Apache-2.0
// Command routing: view, document, child frame, main frame, application.
#include <QAction>
#include <QMenu>

#include "tests/framework/AppFixture.h"
#include "framework/Idle.h"
#include "framework/Menu.h"

namespace {
using CmdRouting = CAppFixture;

TEST_F(CmdRouting, EarlierTargetWinsAndLaterOnesAreReached)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(WriteFile("a.mp4", "abc").c_str()), nullptr);
    struct Case {
        UINT nID;
        const char* pszTaker;
    } cases[] = {
        {ID_TEST_VIEWFIRST, "view"},   // view, child frame, main frame and app all have it
        {ID_TEST_DOCCMD, "doc"},       // document before child frame
        {ID_TEST_APPONLY, "app"},      // only the application has it
    };
    for (const Case& c : cases) {
        g_log.clear();
        m_pFrame->SendMessage(WM_COMMAND, c.nID, 0);
        ASSERT_EQ(g_log.size(), 1u) << c.nID;
        EXPECT_EQ(g_log[0], c.pszTaker) << c.nID;
    }
    g_log.clear();
    EXPECT_FALSE(m_pFrame->OnCmdMsg(ID_TEST_NOHANDLER, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(CmdRouting, WithoutDocumentWindowTheMainFrameComesBeforeTheApp)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_VIEWFIRST, 0);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "mainframe");
}

// Menu items are updated through the route when their menu is about to show.
TEST_F(CmdRouting, MenuItemsUpdateWhenShown)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CMenu* pMenu = m_pFrame->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetResourceID(), 129u);
    CMenu* pTest = pMenu->FindPopupOf(ID_TEST_CHECKED);
    ASSERT_NE(pTest, nullptr);
    QAction* pChecked = pTest->FindAction(ID_TEST_CHECKED);
    QAction* pNone = pTest->FindAction(ID_TEST_NOHANDLER);
    QAction* pApp = pTest->FindAction(ID_TEST_APPONLY);
    EXPECT_FALSE(pChecked->isChecked());
    emit pTest->GetQMenu()->aboutToShow();
    EXPECT_TRUE(pChecked->isChecked());
    EXPECT_EQ(pChecked->text().toStdString(), "已选中");
    EXPECT_FALSE(pNone->isEnabled());   // no handler anywhere
    EXPECT_TRUE(pApp->isEnabled());     // a command handler, no update handler
}

TEST_F(CmdRouting, HighlightedItemShowsItsPrompt)
{
    CMenu* pTest = m_pFrame->GetMenu()->FindPopupOf(ID_TEST_APPONLY);
    ASSERT_NE(pTest, nullptr);
    emit pTest->GetQMenu()->hovered(pTest->FindAction(ID_TEST_APPONLY));
    EXPECT_EQ(m_pFrame->GetMessageText().str(), "只有程序处理");
    emit pTest->GetQMenu()->aboutToHide();
    EXPECT_EQ(m_pFrame->GetMessageText().str(), "就绪");
}

// Closing a document window's last view closes the document; menus go back.
TEST_F(CmdRouting, FileCloseRemovesDocumentAndRestoresMenu)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(CTestDoc::s_nLive, 1);
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    EXPECT_EQ(CTestDoc::s_nLive, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pFrame->GetMenu()->GetResourceID(), 128u);
}
}  // namespace
