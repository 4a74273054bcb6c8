// SPDX-License-Identifier: Apache-2.0
#include "framework/WorkProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

#include "framework/Cursor.h"
#include "framework/FrameWnd.h"
#include "framework/Idle.h"
#include "framework/WinApp.h"

int CWorkProgress::s_nShowAfterMs = 500;
int CWorkProgress::s_nPaintEveryMs = 50;

// Swallows user input while the work runs, and notes Escape.
class CWorkProgress::CInputFilter final : public QObject {
public:
    explicit CInputFilter(BOOL* pbCancelled) : m_pbCancelled(pbCancelled) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) *m_pbCancelled = TRUE;
            e->accept();   // taken: no accelerator fires for it
            return true;
        case QEvent::Shortcut:
            if (static_cast<QShortcutEvent*>(e)->key() == QKeySequence(Qt::Key_Escape)) *m_pbCancelled = TRUE;
            return true;
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            e->ignore();   // the window stays, the drop is refused
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragLeave:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
            return true;
        default:
            return false;
        }
    }

private:
    BOOL* m_pbCancelled;
};

CWorkProgress::CWorkProgress(LPCTSTR lpszFormat)
    : m_strFormat(lpszFormat), m_tStart(std::chrono::steady_clock::now()), m_tPainted(m_tStart)
{
}

CWorkProgress::~CWorkProgress()
{
    if (!m_pFilter) return;
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()); pFrame && pFrame->m_hWnd)
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // One last round: no stale percentage stays on the screen, and input that
    // came since the last round goes the way of the rest.
    QCoreApplication::processEvents();
    m_pFilter.reset();
    AfxEndWaitCursor();
}

BOOL CWorkProgress::Step(int64_t nDone, int64_t nTotal)
{
    if (m_bCancelled) return FALSE;
    using namespace std::chrono;
    steady_clock::time_point tNow = steady_clock::now();
    if (!m_pFilter) {
        if (tNow - m_tStart < milliseconds(s_nShowAfterMs) || !qApp) return TRUE;
        m_pFilter = std::make_unique<CInputFilter>(&m_bCancelled);
        AfxBeginWaitCursor();
    } else if (tNow - m_tPainted < milliseconds(s_nPaintEveryMs)) {
        return TRUE;
    }
    int nPercent = 0;
    if (nTotal > 0 && nDone > 0) nPercent = nDone >= nTotal ? 100 : (int)((double)nDone * 100 / (double)nTotal);
    // What the idle time would have done (bars laid out, items updated), so
    // that the windows paint as they are; then the text over its idle message.
    AfxRunIdle();
    ShowPercent(nPercent);
    QCoreApplication::processEvents();
    m_tPainted = steady_clock::now();
    return !m_bCancelled;
}

void CWorkProgress::ShowPercent(int nPercent)
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pFrame || !pFrame->m_hWnd) return;
    if (nPercent != m_nShownPercent) {
        m_nShownPercent = nPercent;
        m_strShown.Format(m_strFormat.GetString(), nPercent);
    }
    if (pFrame->GetMessageText() != m_strShown) pFrame->SetMessageText(m_strShown.GetString());
}
