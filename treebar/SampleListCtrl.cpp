// SPDX-License-Identifier: Apache-2.0
#include "treebar/SampleListCtrl.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "boxmodel/samples/TrackSamples.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "treebar/SampleText.h"

// Shows the samples of a track as a scrolling table without storing any rows. The control owns the
// track pointer, the timescale and the selection; the widget turns the scroll position into a top
// row and reads samples from there while painting. Mouse and keyboard both end in Choose, which
// stores the selection, scrolls to it and notifies the parent. Sample numbers start at 1 and row
// indexes at 0, so the code converts at each crossing, and selection 0 means none.
IMPLEMENT_DYNAMIC(CSampleListCtrl, CWnd)

namespace {
constexpr int kPad = 6;   // pixels either side of a cell's text
// A scroll bar counts in ints: longer lists scroll by steps of several rows.
constexpr uint64_t kMaxScrollRows = (uint64_t)INT_MAX / 2;
}  // namespace

// The list's Qt widget: a header strip, then the rows in view. It finds its
// control through the framework, so it outlives it safely.
class CSampleListWidget : public QAbstractScrollArea {
public:
    explicit CSampleListWidget(QWidget* pParent) : QAbstractScrollArea(pParent)
    {
        setFrameShape(QFrame::StyledPanel);
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent fills the entire viewport itself, so a background fill before it would be
        // wasted.
        viewport()->setAutoFillBackground(false);
    }
    CSampleListCtrl* Ctrl() const { return dynamic_cast<CSampleListCtrl*>(CWnd::FromWidget(this)); }

    QFont ListFont() const { return GetStockFont(DEFAULT_GUI_FONT)->GetQFont(); }
    int RowHeight() const { return QFontMetrics(ListFont()).height() + 4; }
    int HeaderHeight() const { return RowHeight() + 2; }
    // Counts whole rows below the header: 200 pixels with a header of 22 and rows of 20 give 178 /
    // 20 = 8. The minimum of 1 keeps paging and scrolling moving in a tiny window.
    int PageRows() const { return std::max(1, (viewport()->height() - HeaderHeight()) / RowHeight()); }
    uint64_t Rows() const
    {
        CSampleListCtrl* pCtrl = Ctrl();
        return pCtrl ? pCtrl->GetRowCount() : 0;
    }
    // Rows per scroll bar unit. Ordinary lists get 1; 3,000,000,000 rows give 2 + 1 = 3, which
    // keeps the bar's range within an int.
    uint64_t Step() const { return Rows() / kMaxScrollRows + 1; }
    uint64_t TopIndex() const
    {
        uint64_t n = Rows(), nPage = (uint64_t)PageRows();
        uint64_t nTop = (uint64_t)verticalScrollBar()->value() * Step();
        // The last scroll position times the step may pass the end, so the top is capped to leave
        // a full page: 100 rows with a page of 8 stop at index 92. A list that fits in one page
        // stays at 0.
        return n > nPage ? std::min(nTop, n - nPage) : 0;
    }
    // The columns' left edges, and the right edge of the last one.
    std::vector<int> ColumnEdges() const
    {
        QFontMetrics fm(ListFont());
        // Wide enough for the title and for the longest value a column may hold.
        static const char* const kWidest[kSampleColumns] = {"88888888",    "888888888888", "888888888888",
                                                            "88888888",    "888888888",    "88888888888",
                                                            "是",          "888888.888",   "片段 888888"};
        // Holds one entry more than there are columns; column c runs from edges[c] to edges[c +
        // 1].
        std::vector<int> edges{0};
        for (int c = 0; c < kSampleColumns; ++c) {
            int w = std::max(fm.horizontalAdvance(ToQString(SampleColumnTitle(c))),
                             fm.horizontalAdvance(QString::fromUtf8(kWidest[c])));
            edges.push_back(edges.back() + w + 2 * kPad);
        }
        return edges;
    }
    void RangesChanged()
    {
        uint64_t n = Rows(), nPage = (uint64_t)PageRows();
        // Rounds up so that the last rows stay reachable. With 3,000,000,000 rows, a page of 8 and
        // a step of 3 the maximum is 999,999,998; times 3 that is 2,999,999,994, which TopIndex
        // caps at 2,999,999,992.
        uint64_t nMax = n > nPage ? (n - nPage + Step() - 1) / Step() : 0;
        verticalScrollBar()->setRange(0, (int)nMax);
        verticalScrollBar()->setPageStep((int)std::max<uint64_t>(1, nPage / Step()));
        int nWidth = ColumnEdges().back();
        horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
        viewport()->update();
    }
    void EnsureVisible(uint64_t nIndex)
    {
        uint64_t nTop = TopIndex(), nPage = (uint64_t)PageRows();
        // Rounding down when scrolling up keeps the wanted row from ending above the view. In the
        // other direction the row becomes the last of the page: index 10 with a page of 8 and a
        // step of 1 sets the bar to 3, showing 3 to 10.
        if (nIndex < nTop) verticalScrollBar()->setValue((int)(nIndex / Step()));
        else if (nIndex >= nTop + nPage) verticalScrollBar()->setValue((int)((nIndex - nPage + 1 + Step() - 1) / Step()));
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        RangesChanged();
    }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override
    {
        CSampleListCtrl* pCtrl = Ctrl();
        if (!pCtrl || e->button() != Qt::LeftButton) return;
        int y = (int)e->position().y() - HeaderHeight();
        // Clicks on the header do nothing; without this test a negative y would be converted to a
        // huge unsigned index.
        if (y < 0) return;
        uint64_t nIndex = TopIndex() + (uint64_t)(y / RowHeight());
        // The space below the last row is no row, so a click there keeps the selection.
        if (nIndex < Rows()) pCtrl->Choose(nIndex + 1, true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        CSampleListCtrl* pCtrl = Ctrl();
        uint64_t n = Rows();
        if (!pCtrl || n == 0) return QAbstractScrollArea::keyPressEvent(e);
        // With nothing selected the keys move from the top row in view, so Down in an unscrolled
        // list selects sample 2.
        uint64_t nAt = pCtrl->m_nSelected ? pCtrl->m_nSelected - 1 : TopIndex();
        uint64_t nPage = (uint64_t)PageRows();
        uint64_t nTo;
        switch (e->key()) {
        // Indexes are unsigned: subtracting past 0 would wrap to a huge number, hence the tests
        // here and for Page Up.
        case Qt::Key_Up: nTo = nAt > 0 ? nAt - 1 : 0; break;
        case Qt::Key_Down: nTo = std::min(nAt + 1, n - 1); break;
        case Qt::Key_PageUp: nTo = nAt > nPage ? nAt - nPage : 0; break;
        case Qt::Key_PageDown: nTo = std::min(nAt + nPage, n - 1); break;
        case Qt::Key_Home: nTo = 0; break;
        case Qt::Key_End: nTo = n - 1; break;
        default: return QAbstractScrollArea::keyPressEvent(e);
        }
        pCtrl->Choose(nTo + 1, true);
    }

private:
    void PaintRow(QPainter& p, const std::vector<int>& edges, const SAMPLE& s, int nTop, bool bChosen);
};

void CSampleListWidget::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int cx = viewport()->width(), cy = viewport()->height();
    p.fillRect(0, 0, cx, cy, ToQColor(GetSysColor(COLOR_WINDOW)));
    CSampleListCtrl* pCtrl = Ctrl();
    if (!pCtrl) return;
    p.setFont(ListFont());
    // From here on x is counted in table coordinates, so the header scrolls sideways together with
    // the rows.
    p.translate(-horizontalScrollBar()->value(), 0);
    const std::vector<int> edges = ColumnEdges();
    const int nRow = RowHeight(), nHeader = HeaderHeight();
    // The header strip.
    p.fillRect(0, 0, std::max(cx + horizontalScrollBar()->value(), edges.back()), nHeader, ToQColor(GetSysColor(COLOR_BTNFACE)));
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    for (int c = 0; c < kSampleColumns; ++c) {
        QRect rc(edges[(size_t)c] + kPad, 0, edges[(size_t)c + 1] - edges[(size_t)c] - 2 * kPad, nHeader);
        p.drawText(rc, Qt::AlignVCenter | (c == kSampleSync || c == kSampleSource ? Qt::AlignLeft : Qt::AlignRight),
                   ToQString(SampleColumnTitle(c)));
        p.drawLine(edges[(size_t)c + 1] - 1, 2, edges[(size_t)c + 1] - 1, nHeader - 3);
    }
    // The header is already drawn, so a list without a track still shows its column titles.
    if (!pCtrl->m_pTrack) return;
    uint64_t nTop = TopIndex();
    // Starts at the first row in view, and the loop stops at the bottom edge, so the rows painted
    // depend on the window's height and not on the track's length.
    CSampleCursor cursor(*pCtrl->m_pTrack, nTop + 1);
    SAMPLE s;
    p.setClipRect(0, nHeader, edges.back() + cx, cy - nHeader);
    // Tests the top of each row, so a last row that is only partly in view is drawn too, though
    // PageRows does not count it.
    for (int y = nHeader; y < cy && cursor.Next(&s); y += nRow) PaintRow(p, edges, s, y, s.nNumber == pCtrl->m_nSelected);
}

void CSampleListWidget::PaintRow(QPainter& p, const std::vector<int>& edges, const SAMPLE& s, int nTop, bool bChosen)
{
    CSampleListCtrl* pCtrl = Ctrl();
    const int nRow = RowHeight();
    if (bChosen) p.fillRect(0, nTop, edges.back(), nRow, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
    p.setPen(ToQColor(GetSysColor(bChosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    for (int c = 0; c < kSampleColumns; ++c) {
        QRect rc(edges[(size_t)c] + kPad, nTop, edges[(size_t)c + 1] - edges[(size_t)c] - 2 * kPad, nRow);
        // The sync and source columns hold words and align left; the others align right so that
        // their digits line up.
        p.drawText(rc, Qt::AlignVCenter | (c == kSampleSync || c == kSampleSource ? Qt::AlignLeft : Qt::AlignRight),
                   ToQString(SampleCellText(s, c, pCtrl->m_nTimescale)));
    }
}

CSampleListCtrl::CSampleListCtrl() = default;

CSampleListCtrl::~CSampleListCtrl() = default;

BOOL CSampleListCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CSampleListCtrl::CreateControlWidget(QWidget* pParentWidget) { return new CSampleListWidget(pParentWidget); }

CSampleListWidget* CSampleListCtrl::Widget() const { return dynamic_cast<CSampleListWidget*>(GetClientWidget()); }

void CSampleListCtrl::SetTrack(const CTrackSamples* pTrack, uint32_t nTimescale)
{
    m_pTrack = pTrack;
    m_nTimescale = nTimescale;
    // Clears the selection without notifying, so a parent that sets a track gets no
    // LVN_ITEMCHANGED from it.
    m_nSelected = 0;
    if (CSampleListWidget* pWidget = Widget()) {
        pWidget->verticalScrollBar()->setValue(0);
        pWidget->horizontalScrollBar()->setValue(0);
        // Needs m_pTrack set already, because the row count behind the new ranges is read through
        // it.
        pWidget->RangesChanged();
    }
}

uint64_t CSampleListCtrl::GetRowCount() const { return m_pTrack ? m_pTrack->GetSampleCount() : 0; }

void CSampleListCtrl::Choose(uint64_t nNumber, bool bNotify)
{
    // A number past the end becomes 0, which clears the selection; the parent is still notified if
    // bNotify is set.
    if (nNumber > GetRowCount()) nNumber = 0;
    m_nSelected = nNumber;
    if (CSampleListWidget* pWidget = Widget()) {
        if (nNumber) pWidget->EnsureVisible(nNumber - 1);
        pWidget->viewport()->update();
    }
    // Sent last, so the parent finds the new selection and scroll position in place. It is sent
    // even when the same sample is chosen again.
    if (bNotify) SendNotifyToParent(LVN_ITEMCHANGED);
}

void CSampleListCtrl::SelectSample(uint64_t nNumber) { Choose(nNumber, true); }

uint64_t CSampleListCtrl::GetTopSample() const
{
    CSampleListWidget* pWidget = Widget();
    return pWidget && GetRowCount() ? pWidget->TopIndex() + 1 : 0;
}

int CSampleListCtrl::GetPageRows() const
{
    CSampleListWidget* pWidget = Widget();
    return pWidget ? pWidget->PageRows() : 0;
}

CRect CSampleListCtrl::GetRowRect(uint64_t nNumber) const
{
    CSampleListWidget* pWidget = Widget();
    uint64_t nTop = GetTopSample();
    // Samples outside the page get an empty rectangle.
    if (!pWidget || nNumber < nTop || nNumber >= nTop + (uint64_t)pWidget->PageRows() || nNumber > GetRowCount()) return CRect();
    // In the client area: the viewport sits inside the widget's frame.
    QPoint at = pWidget->viewport()->mapTo(pWidget, QPoint(0, 0));
    // With rows of 20 pixels, a header of 22 and sample 5 on top, sample 7 starts 22 + 2 * 20 = 62
    // pixels below the viewport's top.
    int y = at.y() + pWidget->HeaderHeight() + (int)(nNumber - nTop) * pWidget->RowHeight();
    return CRect(at.x(), y, at.x() + pWidget->viewport()->width(), y + pWidget->RowHeight());
}

CString CSampleListCtrl::GetCellText(uint64_t nNumber, int nColumn) const
{
    SAMPLE s;
    // Reads the sample by number, whether or not it is in view. The text comes from the same
    // function PaintRow uses, so it matches what is drawn.
    if (!m_pTrack || !m_pTrack->GetSample(nNumber, &s)) return CString();
    return SampleCellText(s, nColumn, m_nTimescale);
}
