// SPDX-License-Identifier: Apache-2.0
// CSampleChart: the samples bar's chart of a track: sample size over decode
// time, a bar a column, the columns that hold a sync sample marked below the
// axis, the chosen sample a line across. A click chooses the column's first
// sample: the parent hears NM_CLICK and reads GetClickedSample.
#pragma once
#include <cstdint>

#include "framework/Notify.h"
#include "framework/Wnd.h"
#include "treebar/SampleChartData.h"

class CSampleChartWidget;

class CSampleChart : public CWnd {
    DECLARE_DYNAMIC(CSampleChart)
public:
    static constexpr COLORREF kBarColour = RGB(96, 128, 192);
    static constexpr COLORREF kSyncColour = RGB(220, 40, 40);
    static constexpr COLORREF kChosenColour = RGB(0, 168, 0);
    static constexpr int kColumnWidth = 3;

    CSampleChart();
    ~CSampleChart() override;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    // Draws pTrack (borrowed, as the list's; null: none), times in seconds by nTimescale.
    void SetTrack(const CTrackSamples* pTrack, uint32_t nTimescale);
    // The chosen sample's line (0: none).
    void SetChosen(uint64_t nNumber);
    uint64_t GetClickedSample() const { return m_nClicked; }
    const CSampleChartData& GetData() const { return m_data; }
    // Where the columns are drawn, in the client area.
    CRect GetPlotRect() const;
    // Column nColumn's rectangle in the plot (its bar at most that high).
    CRect GetColumnRect(int nColumn) const;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    CSampleChartWidget* Widget() const;
    // The columns again for the plot's width.
    void Rebuild();

    const CTrackSamples* m_pTrack = nullptr;
    uint32_t m_nTimescale = 0;
    uint64_t m_nChosen = 0;
    uint64_t m_nClicked = 0;
    int m_nBuiltColumns = -1;
    CSampleChartData m_data;
    friend class CSampleChartWidget;
};
