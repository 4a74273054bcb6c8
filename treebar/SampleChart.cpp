// SPDX-License-Identifier: Apache-2.0
#include "treebar/SampleChart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cinttypes>

#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "treebar/SampleText.h"

// Draws a track's sample sizes as a bar chart and turns clicks into sample choices. The control
// holds the state, CSampleChartData computes the columns, and the widget paints them and takes the
// mouse. SetTrack and widget resizes both go through Rebuild, which recomputes the columns if
// their number has changed and then asks for a repaint. Painting and hit testing share
// GetPlotRect, so a click lands on the column drawn there.
IMPLEMENT_DYNAMIC(CSampleChart, CWnd)

namespace {
constexpr int kLeft = 8, kRight = 8, kMarkHeight = 6;
}  // namespace

// The chart's Qt widget. It finds its control through the framework, so it
// outlives it safely.
class CSampleChartWidget : public QWidget {
public:
    explicit CSampleChartWidget(QWidget* pParent) : QWidget(pParent) { setFocusPolicy(Qt::ClickFocus); }
    CSampleChart* Ctrl() const { return dynamic_cast<CSampleChart*>(CWnd::FromWidget(this)); }
    static QFont ChartFont() { return GetStockFont(DEFAULT_GUI_FONT)->GetQFont(); }
    static int TextHeight() { return QFontMetrics(ChartFont()).height(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override
    {
        if (CSampleChart* pCtrl = Ctrl()) pCtrl->Rebuild();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        CSampleChart* pCtrl = Ctrl();
        if (!pCtrl || e->button() != Qt::LeftButton || pCtrl->m_data.GetColumns().empty()) return;
        CRect rc = pCtrl->GetPlotRect();
        // With the plot's left edge at 8 and columns 3 pixels wide, a click at x = 20 gives (20 -
        // 8) / 3 = 4. Clicks in the margins can give a negative or too large column, which
        // SampleAt clamps.
        int nColumn = ((int)e->position().x() - rc.left) / CSampleChart::kColumnWidth;
        pCtrl->m_nClicked = pCtrl->m_data.SampleAt(nColumn);
        // m_nClicked is set before this, so the parent can read it while handling the
        // notification.
        if (pCtrl->m_nClicked) pCtrl->SendNotifyToParent(NM_CLICK);
    }
};

void CSampleChartWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSysColor(COLOR_WINDOW)));
    CSampleChart* pCtrl = Ctrl();
    if (!pCtrl) return;
    const CSampleChartData& chart = pCtrl->m_data;
    const CRect rcPlot = pCtrl->GetPlotRect();
    p.setFont(ChartFont());
    p.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
    // The caption: what is drawn and against what.
    CString strCaption;
    if (!chart.GetTrack() || chart.GetTrack()->GetSampleCount() == 0) {
        strCaption = "样本大小：没有样本";
    } else if (chart.IsByTime()) {
        strCaption.Format("样本大小（最大 %u 字节），解码时间 %s–%s 秒；下方红色标记为同步样本", (unsigned)chart.GetLargest(),
                          SecondsText(chart.GetFirstTime(), pCtrl->m_nTimescale).GetString(),
                          SecondsText(chart.GetEndTime(), pCtrl->m_nTimescale).GetString());
    } else {
        strCaption.Format("样本大小（最大 %u 字节），按样本序号 1–%" PRIu64 "；下方红色标记为同步样本",
                          (unsigned)chart.GetLargest(), chart.GetTrack()->GetSampleCount());
    }
    p.drawText(QRect(kLeft, 0, width() - kLeft - kRight, TextHeight() + 2), Qt::AlignLeft | Qt::AlignVCenter,
               ToQString(strCaption));
    // The axis, the bars and the sync marks.
    p.setPen(ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    p.drawLine(rcPlot.left, rcPlot.bottom, rcPlot.right, rcPlot.bottom);
    const std::vector<CHART_COLUMN>& columns = chart.GetColumns();
    for (int k = 0; k < (int)columns.size(); ++k) {
        const CHART_COLUMN& c = columns[(size_t)k];
        CRect rc = pCtrl->GetColumnRect(k);
        if (c.nFirst && chart.GetLargest() > 0) {
            // Scales against the largest sample of the chart: 250 of 1000 bytes in a plot 100
            // pixels high gives 25. The product is taken in 64 bits because a 32-bit size times
            // the height could overflow.
            int nHeight = (int)((uint64_t)c.nLargest * (uint64_t)rc.Height() / chart.GetLargest());
            // Small samples would round down to nothing; one pixel keeps them apart from an empty
            // column.
            if (c.nLargest > 0) nHeight = std::max(nHeight, 1);
            p.fillRect(ToQRect(CRect(rc.left, rc.bottom - nHeight, rc.right, rc.bottom)), ToQColor(CSampleChart::kBarColour));
        }
        if (c.bSync)
            p.fillRect(ToQRect(CRect(rc.left, rcPlot.bottom + 2, rc.right, rcPlot.bottom + 2 + kMarkHeight)),
                       ToQColor(CSampleChart::kSyncColour));
    }
    // The chosen sample.
    SAMPLE s;
    // Number 0 means no choice, and a number the track cannot supply draws no line either.
    if (pCtrl->m_nChosen && chart.GetTrack() && chart.GetTrack()->GetSample(pCtrl->m_nChosen, &s)) {
        int nColumn = chart.ColumnOf(s);
        if (nColumn >= 0) {
            CRect rc = pCtrl->GetColumnRect(nColumn);
            p.fillRect(ToQRect(CRect(rc.left, rcPlot.top, rc.left + 2, rcPlot.bottom + 2 + kMarkHeight)),
                       ToQColor(CSampleChart::kChosenColour));
        }
    }
}

CSampleChart::CSampleChart() = default;

CSampleChart::~CSampleChart() = default;

BOOL CSampleChart::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CSampleChart::CreateControlWidget(QWidget* pParentWidget) { return new CSampleChartWidget(pParentWidget); }

CSampleChartWidget* CSampleChart::Widget() const { return dynamic_cast<CSampleChartWidget*>(GetClientWidget()); }

CRect CSampleChart::GetPlotRect() const
{
    CSampleChartWidget* pWidget = Widget();
    if (!pWidget) return CRect();
    int nText = CSampleChartWidget::TextHeight();
    // Leaves the caption's height plus 6 pixels above, and room for the sync marks plus 6 below.
    // The right edge never falls left of kLeft, so a very narrow widget gives a width of 0, not a
    // negative one.
    CRect rc(kLeft, nText + 6, std::max(kLeft, pWidget->width() - kRight), pWidget->height() - kMarkHeight - 6);
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

CRect CSampleChart::GetColumnRect(int nColumn) const
{
    CRect rc = GetPlotRect();
    int x = rc.left + nColumn * kColumnWidth;
    // One of the three pixels stays free as a gap: column 0 starts at x = 8 and ends before 10,
    // column 1 starts at 11.
    return CRect(x, rc.top, x + kColumnWidth - 1, rc.bottom);
}

void CSampleChart::Rebuild()
{
    // Without a widget the plot is empty and this gives 0 columns; a later resize brings the real
    // number.
    int nColumns = std::max(0, GetPlotRect().Width() / kColumnWidth);
    // Building may walk the whole track, so a change of height alone skips it and just repaints.
    if (nColumns != m_nBuiltColumns) {
        m_data.Build(m_pTrack, nColumns);
        m_nBuiltColumns = nColumns;
    }
    if (CSampleChartWidget* pWidget = Widget()) pWidget->update();
}

void CSampleChart::SetTrack(const CTrackSamples* pTrack, uint32_t nTimescale)
{
    m_pTrack = pTrack;
    m_nTimescale = nTimescale;
    m_nChosen = m_nClicked = 0;
    // No real column count equals -1, so Rebuild must build for the new track even when the width
    // is unchanged.
    m_nBuiltColumns = -1;
    Rebuild();
}

void CSampleChart::SetChosen(uint64_t nNumber)
{
    m_nChosen = nNumber;
    if (CSampleChartWidget* pWidget = Widget()) pWidget->update();
}
