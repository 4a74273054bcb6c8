// SPDX-License-Identifier: Apache-2.0
// CSampleListCtrl: the samples bar's list, a row a sample of one track and
// the columns of SampleText.h. It is virtual: rows are read from the track
// when they come into view, so a track of 10,000,000 samples scrolls at once.
// When the user chooses another row (a click, the arrow keys) the parent
// hears LVN_ITEMCHANGED and reads GetSelectedSample.
#pragma once
#include <cstdint>

#include "framework/Notify.h"
#include "framework/Wnd.h"
#include "treebar/FieldListCtrl.h"

class CTrackSamples;
class CSampleListWidget;

class CSampleListCtrl : public CWnd {
    DECLARE_DYNAMIC(CSampleListCtrl)
public:
    CSampleListCtrl();
    ~CSampleListCtrl() override;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    // Lists pTrack's samples (borrowed: the bar holds it while it is listed;
    // null lists none), times in seconds by nTimescale; none chosen, the
    // first row at the top.
    void SetTrack(const CTrackSamples* pTrack, uint32_t nTimescale);
    uint64_t GetRowCount() const;
    // The chosen sample's number (from 1); 0 for none.
    uint64_t GetSelectedSample() const { return m_nSelected; }
    // Chooses sample nNumber (0: none) as a click would, brings it into view
    // and tells the parent.
    void SelectSample(uint64_t nNumber);
    // The first sample in view, and how many rows show.
    uint64_t GetTopSample() const;
    int GetPageRows() const;
    // The rectangle of sample nNumber's row in the client area (empty when not in view).
    CRect GetRowRect(uint64_t nNumber) const;
    // What sample nNumber's row shows in column nColumn.
    CString GetCellText(uint64_t nNumber, int nColumn) const;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    CSampleListWidget* Widget() const;
    void Choose(uint64_t nNumber, bool bNotify);

    const CTrackSamples* m_pTrack = nullptr;
    uint32_t m_nTimescale = 0;
    uint64_t m_nSelected = 0;
    friend class CSampleListWidget;
};
