// SPDX-License-Identifier: Apache-2.0
// A load that takes a while: its progress in the status bar, Escape cancels
// it and leaves nothing behind, user input does nothing meanwhile, and a fast
// load shows nothing at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>
#include <string>

#include "tests/app/AppEnvironment.h"
#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxTreeBar.h"
#include "tests/framework/EventProbe.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/Idle.h"
#include "framework/RecentFileList.h"
#include "boxmodel/ScanWalk.h"
#include "tests/boxmodel/TempFile.h"
#include "framework/WinApp.h"
#include "framework/WorkProgress.h"
#include "res/resource.h"

using namespace fixture;

namespace {

// Enough boxes for the scan to report several times, under either rules.
std::string ManyBoxes()
{
    std::string str;
    // The factor 3 is repeated in the box counts the tests below expect, so both have to change
    // together. The boxes are empty siblings at the top level, and the root itself is not counted.
    for (int64_t i = 0; i < 3 * CScanWalk::kBoxesPerReport; ++i) str += Box("free");
    return str;
}

// Each test runs twice, with the parameter choosing the rules a document is opened under: false
// for the viewer's own, true for the standard ones. The thresholds and the choice of rules are
// static and outlast a test, so TearDown puts them back.
class LoadProgress : public CAppTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        CMyTesseryDoc::SetStandardRules(GetParam());
        // By default the probe notes the status text at the moment it is delivered, which tells
        // whether progress was on show then. A test may put its own function in its place.
        m_probe.m_fn = [this] { m_strSeen = StatusText(); };
    }
    void TearDown() override
    {
        CWorkProgress::s_nShowAfterMs = m_nShowAfter;
        CWorkProgress::s_nPaintEveryMs = m_nPaintEvery;
        // Events a test posted and never consumed are delivered here, before the base class tears
        // down, so that none reaches the next test.
        QCoreApplication::processEvents();
        CAppTest::TearDown();
        CMyTesseryDoc::SetStandardRules(FALSE);
    }
    // Progress from the first report on, the windows painting at every one.
    void ShowAtOnce()
    {
        // With both at zero no time has to pass before progress shows or between two paints, so
        // the tests don't depend on the machine's speed. Call it just before the load or switch
        // under test.
        CWorkProgress::s_nShowAfterMs = 0;
        CWorkProgress::s_nPaintEveryMs = 0;
    }
    std::string StatusText() const { return Frame()->m_wndStatusBar.GetPaneText(0).str(); }
    CMyTesseryDoc* Open(const std::string& strPath)
    {
        return dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(strPath.c_str()));
    }
    bool InRecentList(const std::string& strPath) const
    {
        for (int i = 0; i < theApp.m_pRecentFileList->GetCount(); ++i)
            if ((*theApp.m_pRecentFileList)[i].str() == strPath) return true;
        return false;
    }

    CEventProbe m_probe;
    std::string m_strSeen;   // the status text when the probe arrived
    // These initializers run when the fixture is constructed, before ShowAtOnce can change the
    // statics, so they hold the program's own values for TearDown.
    int m_nShowAfter = CWorkProgress::s_nShowAfterMs;
    int m_nPaintEvery = CWorkProgress::s_nPaintEveryMs;
};

bool IsProgressText(const std::string& str)
{
    // rfind with position 0 matches at the start of the text only. The number between the two
    // parts is left unchecked, as it depends on when the probe arrives.
    return str.rfind("正在解析文件… ", 0) == 0 && str.find("%（按 Esc 取消）") != std::string::npos;
}

}  // namespace

TEST_P(LoadProgress, EscapeCancelsALoadAndLeavesNothingBehind)
{
    ShowAtOnce();
    CTempFile file(ManyBoxes());
    std::vector<std::string> before = TopItems();
    // Both are posted before the load starts and wait until it handles events. The probe goes
    // first so that it sees the progress text before the Escape ends the load.
    m_probe.Post();
    PostEscape();
    EXPECT_EQ(Open(file.m_strPath), nullptr);
    EXPECT_EQ(m_probe.m_nDelivered, 1);
    EXPECT_TRUE(IsProgressText(m_strSeen)) << m_strSeen;
    // A null document alone could also mean a failed load; that no message appeared tells a cancel
    // from an error.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 0);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    EXPECT_EQ(TopItems(), before);
    EXPECT_FALSE(InRecentList(file.m_strPath));
    EXPECT_EQ(StatusText(), "就绪");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(LoadProgress, ALoadThatGoesOnOpensWithItsProgressShownOnTheWay)
{
    ShowAtOnce();
    CTempFile file(ManyBoxes());
    m_probe.Post();
    CMyTesseryDoc* pDoc = Open(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_probe.m_nDelivered, 1);
    EXPECT_TRUE(IsProgressText(m_strSeen)) << m_strSeen;
    // The full count shows that handling events on the way did not cut the scan short.
    EXPECT_EQ(pDoc->GetBoxCount(), 3 * CScanWalk::kBoxesPerReport);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(StatusText(), "就绪");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(LoadProgress, AFastLoadShowsNothingAndTakesNoInput)
{
    // The threshold as the program has it; the sample opens far sooner.
    m_probe.Post();
    PostEscape();
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);   // the Escape was not read during the load
    EXPECT_NE(pDoc->GetBoxCount(), 0);
    // Delivers what the load left in the queue, so the probe reads the status text after the load.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_probe.m_nDelivered, 1);   // only now
    EXPECT_FALSE(IsProgressText(m_strSeen)) << m_strSeen;
}

TEST_P(LoadProgress, TheMenuAndTheCloseBoxDoNothingDuringALoad)
{
    ShowAtOnce();
    CTempFile file(ManyBoxes());
    // A press on the File menu's title and the main window's close box.
    QMenuBar* pMenuBar = Frame()->GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_FALSE(pMenuBar->actions().isEmpty());
    // The title's centre is in the menu bar's own coordinates; the mouse event needs the global
    // position as well.
    QPoint pt = pMenuBar->actionGeometry(pMenuBar->actions().first()).center();
    auto fnPostInput = [&] {
        // postEvent takes ownership of the event, so it has to come from new.
        QCoreApplication::postEvent(pMenuBar, new QMouseEvent(QEvent::MouseButtonPress, pt, pMenuBar->mapToGlobal(pt),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(Frame()->GetWidget(), new QCloseEvent);
    };
    fnPostInput();
    CMyTesseryDoc* pDoc = Open(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    // Input that the load had merely put off would take effect here, opening the menu or closing
    // the frame. The checks below therefore show that it was dropped, not delayed.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 1);
    EXPECT_TRUE(m_messages.empty());
}

TEST_P(LoadProgress, EscapeDuringTheSwitchOfRulesKeepsTheTreeAsItWas)
{
    CTempFile file(ManyBoxes());
    CMyTesseryDoc* pDoc = Open(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    CBox* pRoot = pDoc->m_pRoot;
    ShowAtOnce();
    PostEscape();
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_RULES, 0);
    EXPECT_EQ(pDoc->m_pRoot, pRoot);
    EXPECT_EQ(pDoc->FollowsStandardRules(), GetParam());
    EXPECT_EQ(pDoc->GetBoxCount(), 3 * CScanWalk::kBoxesPerReport);
    EXPECT_TRUE(TreeBar()->IsListing(pRoot));
    EXPECT_TRUE(m_messages.empty());
    // The tree follows the rules it had, and the status bar says so.
    EXPECT_EQ(StatusText(), GetParam() ? "注意：未能按本程序自己的规则重新解析，这个文件仍按标准结构解析"
                                       : "注意：未能按标准结构重新解析，这个文件仍按本程序自己的规则解析");
}

TEST_P(LoadProgress, AViewThatPaintsDuringACancelledSwitchDrawsTheTreeItHad)
{
    CTempFile file(ManyBoxes());
    CMyTesseryDoc* pDoc = Open(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    AfxRunIdle();
    CMyTesseryView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CBox* pRoot = pDoc->m_pRoot;
    CPaintCounter paints;
    pView->GetClientWidget()->installEventFilter(&paints);
    QCoreApplication::processEvents();
    ShowAtOnce();
    // Something uncovers the view while the file is read again; then the user cancels.
    CBox* pRootDuring = nullptr;
    m_probe.m_fn = [&] {
        pRootDuring = pDoc->m_pRoot;
        pView->Invalidate();
        PostEscape();
    };
    m_probe.Post();
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_RULES, 0);
    ASSERT_EQ(m_probe.m_nDelivered, 1);
    EXPECT_GT(paints.m_nPaints, 0);
    // The old tree stays in place until a new one takes it: every paint draws a tree.
    EXPECT_EQ(pRootDuring, pRoot);
    EXPECT_EQ(pDoc->m_pRoot, pRoot);
}

INSTANTIATE_TEST_SUITE_P(Rules, LoadProgress, ::testing::Values(false, true),
                         [](const auto& tpi) { return tpi.param ? "Standard" : "Own"; });
