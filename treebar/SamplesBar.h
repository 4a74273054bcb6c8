// SPDX-License-Identifier: Apache-2.0
// CSamplesBar: the docking bar "样本": the samples of one track of the active
// document: a choice of its tracks above, with a line about the one chosen
// (its samples, timescale, edit list, what was wrong with its tables); the
// chart of sample size over decode time; the list of its samples. Choosing a
// sample (in the list, or a click in the chart) reports it to the sink, with
// the table entries it came from. It observes the active document as the
// details bar does and holds the tree it shows; the index is made when the
// bar shows, and each track indexed when it is first chosen.
#pragma once
#include <cstdint>
#include <memory>

#include "boxmodel/BoxTreeRef.h"
#include "document/BoxDocObserver.h"
#include "treebar/SampleChart.h"
#include "treebar/SampleListCtrl.h"
#include "treebar/SampleSink.h"
#include "treebar/SizableBar.h"
#include "treebar/TrackChooser.h"

class CByteReader;
class CSampleIndex;
class CTrackSamples;

class CSamplesBar : public CSizableBar, public CBoxDocObserver {
    DECLARE_DYNAMIC(CSamplesBar)
public:
    explicit CSamplesBar(CSampleSink* pSink = nullptr);
    ~CSamplesBar() override;

    // The observed document's tree: indexed now if the bar shows, else when it does.
    void OnTreeReplaced(const CBoxTreeRef& pTree) override;
    // Shows pTree's samples from now on (null: none), read through pReader
    // (borrowed: it stays open as long as the bar shows them).
    void ShowTree(const CBoxTreeRef& pTree, CByteReader* pReader);
    void OnSelectionChanged(const CBoxRef&) override {}
    // Indexes the tree heard of last, if that is still to do (the bar was hidden).
    void Refresh();
    // Shows track k of the index (false when there is none), or the track
    // the trak box pTrak describes.
    bool ShowTrack(int k);
    bool ShowTrackOf(const CBox* pTrak);
    const CSampleIndex* GetIndex() const { return m_pIndex.get(); }
    int GetShownTrack() const { return m_nTrack; }
    const CTrackSamples* GetShownSamples() const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;

    void OnTrackChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSampleChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnChartClicked(NMHDR* pNMHDR, LRESULT* pResult);

    CTrackChooser m_wndTracks;
    CSampleChart m_wndChart;
    CSampleListCtrl m_wndList;

protected:
    void Clear();
    DECLARE_MESSAGE_MAP()

private:
    CSampleSink* m_pSink;           // borrowed: the main frame outlives the bar
    CBoxTreeRef m_pTree;            // the tree the index reads
    CByteReader* m_pReader = nullptr;   // the observed document's file, borrowed from it
    std::unique_ptr<CSampleIndex> m_pIndex;
    bool m_bStale = false;          // a tree heard of and not indexed yet
    int m_nTrack = -1;
};
