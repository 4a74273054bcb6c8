// SPDX-License-Identifier: Apache-2.0
// Long work on the user-interface thread: nothing until the delay has passed,
// then its percentage in the message pane, the windows painting at the set
// interval, user input swallowed and Escape cancelling.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "tests/framework/AppFixture.h"
#include "tests/framework/EventProbe.h"
#include "framework/WorkProgress.h"

namespace {

// Counts the user input that reaches it.
class CInputCounter : public QWidget {
public:
    int m_nInput = 0;

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Close:
        case QEvent::ContextMenu:
            // Ends here without QWidget seeing the event. The six types match the six events that
            // the swallowing test posts, one of each.
            ++m_nInput;
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

// The delay and the paint interval are static, so a change would outlast its test. The member
// initializers save both while the fixture object is built, before SetUp or a test body runs, and
// TearDown puts them back.
struct WorkProgress : CAppFixture {
    void SetUp() override
    {
        CAppFixture::SetUp();
        // A known text in the pane, so that a test can tell an untouched pane from one the work
        // has written to.
        m_pFrame->SetMessageText("之前");
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        CWorkProgress::s_nShowAfterMs = m_nShowAfter;
        CWorkProgress::s_nPaintEveryMs = m_nPaintEvery;
        // Delivers what a test left in the queue while the frame is still there.
        QCoreApplication::processEvents();
        CAppFixture::TearDown();
    }
    void Immediately(int nPaintEveryMs = 0)
    {
        // With no delay the very first Step already shows the work. An interval of 0 lets every
        // Step process events, while a long one allows only the first round.
        CWorkProgress::s_nShowAfterMs = 0;
        CWorkProgress::s_nPaintEveryMs = nPaintEveryMs;
    }
    int m_nShowAfter = CWorkProgress::s_nShowAfterMs;
    int m_nPaintEvery = CWorkProgress::s_nPaintEveryMs;
};

}  // namespace

TEST_F(WorkProgress, WorkThatEndsBeforeTheDelayShowsNothingAndProcessesNothing)
{
    // A minute, which the 101 quick steps below do not reach.
    CWorkProgress::s_nShowAfterMs = 60 * 1000;
    CEventProbe probe;
    probe.Post();
    // Queued before the work starts. As no step looks at the queue before the delay has passed, it
    // must not cancel anything.
    PostEscape();
    {
        CWorkProgress work("进度 %d%%");
        for (int i = 0; i <= 100; ++i) EXPECT_TRUE(work.Step(i, 100));
        EXPECT_FALSE(work.IsCancelled());
    }
    EXPECT_EQ(probe.m_nDelivered, 0);
    EXPECT_EQ(m_pFrame->GetMessageText(), "之前");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.m_nDelivered, 1);   // it was waiting all along
}

TEST_F(WorkProgress, ShowsThePercentageWithTheWaitCursorThenTheIdleMessage)
{
    Immediately();
    // A total of 0 gives 0% instead of a division by zero, and 300 of 200 stops at 100%. The
    // INT64_MAX case would overflow if the done count were simply multiplied by 100; its half is
    // also rounded down, a hair under 50%, yet 50% must show.
    struct Case {
        int64_t nDone, nTotal;
        const char* pszShown;
    } cases[] = {{0, 0, "进度 0%"}, {37, 100, "进度 37%"}, {50, 200, "进度 25%"},
                 {INT64_MAX / 2, INT64_MAX, "进度 50%"}, {300, 200, "进度 100%"}};
    {
        CWorkProgress work("进度 %d%%");
        for (const Case& c : cases) {
            EXPECT_TRUE(work.Step(c.nDone, c.nTotal));
            EXPECT_EQ(m_pFrame->GetMessageText(), c.pszShown) << c.nDone << "/" << c.nTotal;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
    }
    // The work ended with its block. The pane goes to the idle message, not back to the text that
    // SetUp put there.
    EXPECT_EQ(m_pFrame->GetMessageText(), "就绪");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WorkProgress, WindowsPaintWhileItShowsButNotMoreOftenThanSet)
{
    Immediately(60 * 1000);
    QWidget widget;
    CPaintCounter paints;
    widget.installEventFilter(&paints);
    widget.resize(50, 50);
    widget.show();
    QCoreApplication::processEvents();
    // Forgets the paints that came from showing the widget.
    paints.m_nPaints = 0;
    CEventProbe probe;
    CString strSeen;
    // Reads the pane in the middle of the event round that the first Step runs, since after Step
    // returns the order of text and paint could no longer be seen.
    probe.m_fn = [&] { strSeen = m_pFrame->GetMessageText(); };
    probe.Post();
    widget.update();
    {
        CWorkProgress work("进度 %d%%");
        EXPECT_TRUE(work.Step(10, 100));
        EXPECT_EQ(paints.m_nPaints, 1);
        EXPECT_EQ(strSeen, "进度 10%");   // on show before the windows paint
        // Asks for another paint, which has to stay pending through the 89 steps that follow. The
        // pane's text is held back by the same interval, so it stays at 10%.
        widget.update();
        for (int i = 11; i < 100; ++i) EXPECT_TRUE(work.Step(i, 100));
        EXPECT_EQ(paints.m_nPaints, 1);   // the interval has not passed
        EXPECT_EQ(m_pFrame->GetMessageText(), "进度 10%");
    }
}

TEST_F(WorkProgress, TheWindowsAreBroughtUpToDateAsIdleTimeWouldFirst)
{
    Immediately();
    // A layout and the idle message that the idle time would do.
    m_pFrame->DelayRecalcLayout();
    // If the work did not deal with this flag first, the idle message could later replace the
    // percentage.
    m_pFrame->m_nIdleFlags |= CFrameWnd::idleMessage;
    int nLayouts = m_pFrame->m_nLayouts;
    CWorkProgress work("进度 %d%%");
    EXPECT_TRUE(work.Step(40, 100));
    // Only an increase is asked for, as more than one layout may happen.
    EXPECT_GT(m_pFrame->m_nLayouts, nLayouts);
    EXPECT_EQ(m_pFrame->GetMessageText(), "进度 40%");
    // Again at the same percentage after the idle message came between.
    m_pFrame->m_nIdleFlags |= CFrameWnd::idleMessage;
    // A work that skipped the pane because the percentage had not changed would leave the idle
    // message standing here.
    EXPECT_TRUE(work.Step(40, 100));
    EXPECT_EQ(m_pFrame->GetMessageText(), "进度 40%");
}

TEST_F(WorkProgress, EscapeCancelsTheWork)
{
    Immediately();
    CWorkProgress work("进度 %d%%");
    EXPECT_TRUE(work.Step(1, 100));
    PostEscape();
    // The interval is 0, so this Step processes the queue, meets the Escape and reports it in the
    // same call.
    EXPECT_FALSE(work.Step(2, 100));
    EXPECT_TRUE(work.IsCancelled());
    // No second Escape was posted, so this answer comes from the remembered state.
    EXPECT_FALSE(work.Step(3, 100));   // and stays cancelled
}

TEST_F(WorkProgress, UserInputIsSwallowedWhileOtherEventsGoOn)
{
    Immediately();
    CInputCounter widget;
    widget.resize(100, 100);
    widget.show();
    QCoreApplication::processEvents();
    QPointF pt(10, 10);
    // Posts one event of each counted type. The queue takes ownership of a posted event and
    // deletes it, so each call has to create new ones.
    auto fnPostAll = [&] {
        QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, pt, widget.mapToGlobal(pt),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonDblClick, pt, widget.mapToGlobal(pt),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier));
        QCoreApplication::postEvent(&widget, new QWheelEvent(pt, widget.mapToGlobal(pt), QPoint(), QPoint(0, 120),
                                                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        QCoreApplication::postEvent(&widget, new QContextMenuEvent(QContextMenuEvent::Mouse, pt.toPoint(), widget.mapToGlobal(pt.toPoint())));
        QCoreApplication::postEvent(&widget, new QCloseEvent);
    };
    CEventProbe probe;
    {
        CWorkProgress work("进度 %d%%");
        fnPostAll();
        // Posted behind the input, so its delivery proves that the round went past those events
        // and did not merely leave them waiting.
        probe.Post();
        EXPECT_TRUE(work.Step(5, 100));
        EXPECT_EQ(widget.m_nInput, 0);
        EXPECT_EQ(probe.m_nDelivered, 1);
        EXPECT_FALSE(work.IsCancelled());   // keys other than Escape do not cancel
        // What comes after the last round is swallowed as the work ends.
        fnPostAll();
    }
    // The second batch was posted after the last Step. Anything the end of the work had left in
    // the queue would reach the widget now.
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.m_nInput, 0);
    EXPECT_TRUE(widget.isVisible());
    // Without the work the same input arrives.
    fnPostAll();
    QCoreApplication::processEvents();
    // Shows that the counter does receive all six events, so the zeros above mean that the work
    // swallowed them.
    EXPECT_EQ(widget.m_nInput, 6);
}

TEST_F(WorkProgress, TheCloseBoxOfTheMainWindowDoesNothingMeanwhile)
{
    Immediately();
    {
        CWorkProgress work("进度 %d%%");
        QCoreApplication::postEvent(m_pFrame->GetWidget(), new QCloseEvent);
        EXPECT_TRUE(work.Step(5, 100));
    }
    // A round after the work has ended, to show that the close request was dropped and not just
    // put off.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pApp->m_pMainWnd, m_pFrame);
    EXPECT_NE(m_pFrame->m_hWnd, nullptr);
}
