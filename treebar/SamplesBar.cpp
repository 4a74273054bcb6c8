// SPDX-License-Identifier: Apache-2.0
#include "treebar/SamplesBar.h"

#include <algorithm>
#include <cinttypes>

#include "boxmodel/Box.h"
#include "boxmodel/samples/SampleIndex.h"
#include "document/MyTesseryDoc.h"
#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "res/resource.h"
#include "treebar/SampleText.h"

// Shows one track's samples in three linked panes and passes the chosen sample to the sink. A new
// tree arrives through ShowTree and is marked stale; Refresh builds the index once the bar is
// visible, and ShowTrack hands one of its tracks to the chart and the list. A chart click is first
// turned into a list selection, so both ways of choosing end in OnSampleChanged. The panes keep
// pointers into m_pIndex, so they must let go before it is replaced.
IMPLEMENT_DYNAMIC(CSamplesBar, CSizableBar)

BEGIN_MESSAGE_MAP(CSamplesBar, CSizableBar)
    ON_NOTIFY(TKN_SELCHANGE, IDC_TRACKCHOOSER, OnTrackChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SAMPLELIST, OnSampleChanged)
    ON_NOTIFY(NM_CLICK, IDC_SAMPLECHART, OnChartClicked)
END_MESSAGE_MAP()

namespace {
// WS_CHILD, WS_VISIBLE, WS_TABSTOP
constexpr DWORD kPaneStyle = 0x50010000;
constexpr int kGap = 4;
constexpr int kChooserHeight = 26;

// The line about a track: its samples, timescale and edit list, and the
// first thing wrong with its tables; the tool tip has every edit and note.
void DescribeTrack(const CTrackSamples& track, CString* pstrLine, CString* pstrTip)
{
    const TRACK_INFO& info = track.GetInfo();
    CString str;
    str.Format("%" PRIu64 " 个样本，时间刻度 %u", track.GetSampleCount(), (unsigned)info.nTimescale);
    // Copied before the edit summary is added, because the tip lists the edits one by one instead.
    CString strTip = str;
    if (!info.arrEdits.empty()) {
        const EDIT_ENTRY& e = info.arrEdits[0];
        CString strEdit;
        // A negative media time marks an empty edit, which has no start in the media to convert to
        // seconds.
        if (e.nMediaTime < 0)
            strEdit.Format("；编辑列表 %zu 项，第一项为空编辑", info.arrEdits.size());
        else
            strEdit.Format("；编辑列表 %zu 项，从媒体时间 %" PRId64 "（%s 秒）起", info.arrEdits.size(), e.nMediaTime,
                           SecondsText(e.nMediaTime, info.nTimescale).GetString());
        str += strEdit;
        for (size_t i = 0; i < info.arrEdits.size(); ++i) {
            CString strLine;
            strLine.Format("\n编辑 %zu：时长 %" PRIu64 "（影片时间刻度 %u），媒体时间 %" PRId64 "，速率 %d/65536", i,
                           info.arrEdits[i].nSegmentDuration, (unsigned)info.nMovieTimescale,
                           info.arrEdits[i].nMediaTime, (int)info.arrEdits[i].nRate);
            strTip += strLine;
        }
    }
    if (!track.GetNotes().empty()) {
        str += "；注意：";
        str += CString(FormatSampleNote(track.GetNotes()[0], ETextLanguage::Chinese));
        // The line has room for the first note only, so it counts the others: three notes give "另有
        // 2 条".
        if (track.GetNotes().size() > 1) {
            CString strMore;
            strMore.Format("（另有 %zu 条）", track.GetNotes().size() - 1);
            str += strMore;
        }
        for (const SAMPLE_NOTE& note : track.GetNotes())
            strTip += CString("\n" + FormatSampleNote(note, ETextLanguage::Chinese));
    }
    *pstrLine = str;
    *pstrTip = strTip;
}

}  // namespace

CSamplesBar::CSamplesBar(CSampleSink* pSink) : m_pSink(pSink) {}

// Members are destroyed in reverse order of declaration, so without this body m_pIndex would go
// before the panes declared above it.
CSamplesBar::~CSamplesBar()
{
    // The panes borrow the index's tracks: they go first.
    if (m_wndList.m_hWnd) m_wndList.DestroyWindow();
    if (m_wndChart.m_hWnd) m_wndChart.DestroyWindow();
    if (m_wndTracks.m_hWnd) m_wndTracks.DestroyWindow();
}

int CSamplesBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizableBar::OnCreate(lpCreateStruct) == -1) return -1;
    // A pane that fails leaves its part of the bar empty.
    m_wndTracks.Create(kPaneStyle, CRect(0, 0, 300, kChooserHeight), this, IDC_TRACKCHOOSER);
    if (m_wndTracks.m_hWnd) m_wndTracks.SetFont(GetStockFont(DEFAULT_GUI_FONT));
    m_wndChart.Create(kPaneStyle, CRect(0, 30, 300, 130), this, IDC_SAMPLECHART);
    m_wndList.Create(kPaneStyle, CRect(0, 130, 300, 300), this, IDC_SAMPLELIST);
    AfxSetAccessibleName(&m_wndTracks, CString("轨道"));
    AfxSetAccessibleName(&m_wndChart, CString("样本大小图"));
    AfxSetAccessibleName(&m_wndList, CString("样本列表"));
    // No tree has been shown yet in the usual case, so this puts up the prompt to open a file.
    Clear();
    return 0;
}

void CSamplesBar::OnSize(UINT nType, int cx, int cy)
{
    CSizableBar::OnSize(nType, cx, cy);
    // Sizes can arrive while the window is being created, before the panes exist; a pane that
    // failed to be created also stops the layout here.
    if (!m_wndTracks.m_hWnd || !m_wndChart.m_hWnd || !m_wndList.m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    // The choice a row, the chart a third of what is left (within reason), the list the rest.
    int nChart = std::clamp((rc.Height() - kChooserHeight) * 35 / 100, 60, 180);
    int y = rc.top;
    m_wndTracks.MoveWindow(rc.left, y, rc.Width(), kChooserHeight, TRUE);
    y += kChooserHeight + kGap;
    // In a short bar nChart can exceed the room left. At height 60, y is 30 and the chart is cut
    // from 60 to 30; y then moves on to 94, past the bottom, and the list's height is held at 0.
    m_wndChart.MoveWindow(rc.left, y, rc.Width(), std::max(0, std::min(nChart, rc.bottom - y)), TRUE);
    y += nChart + kGap;
    m_wndList.MoveWindow(rc.left, y, rc.Width(), std::max(0, rc.bottom - y), TRUE);
}

void CSamplesBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Empties the panes but keeps m_pIndex, whose presence picks the message: with an index the file
// has no tracks, without one nothing is open. Refresh relies on this and sets the index before
// calling here.
void CSamplesBar::Clear()
{
    m_nTrack = -1;
    m_wndList.SetTrack(nullptr, 0);
    m_wndChart.SetTrack(nullptr, 0);
    m_wndTracks.SetChoices({});
    m_wndTracks.SetInfo(CString(m_pIndex ? "这个文件没有轨道" : "打开一个文件，这里列出它的轨道的样本"), CString());
}

void CSamplesBar::OnTreeReplaced(const CBoxTreeRef& pTree)
{
    CMyTesseryDoc* pDoc = GetObservedDoc();
    // Without a document or a tree the reader is null, and Refresh then makes no index.
    ShowTree(pTree, pDoc && pTree ? pDoc->GetFileReader() : nullptr);
}

void CSamplesBar::ShowTree(const CBoxTreeRef& pTree, CByteReader* pReader)
{
    // The panes let go of the old index's tracks before it goes.
    m_wndList.SetTrack(nullptr, 0);
    m_wndChart.SetTrack(nullptr, 0);
    m_pIndex.reset();
    m_pTree = pTree;
    m_pReader = pTree ? pReader : nullptr;
    // Set before Refresh, which returns at once when nothing is stale.
    m_bStale = true;
    // A hidden bar puts off the cost of indexing; the tree and reader stay stored until Refresh is
    // called.
    if (m_hWnd && IsVisible()) Refresh();
    else Clear();
}

void CSamplesBar::Refresh()
{
    if (!m_bStale) return;
    // Cleared before the work, because ShowTrack below calls Refresh again and must find nothing
    // left to do.
    m_bStale = false;
    m_pIndex.reset();
    if (m_pTree && m_pReader) m_pIndex = std::make_unique<CSampleIndex>(m_pTree->GetRoot(), m_pReader);
    Clear();
    if (!m_pIndex || m_pIndex->GetTrackCount() == 0) return;
    std::vector<CString> arrChoices;
    for (size_t k = 0; k < m_pIndex->GetTrackCount(); ++k) {
        const TRACK_INFO& info = m_pIndex->GetTrackInfo(k);
        CString str;
        // The names need only GetTrackInfo; asking for each track's sample count would mean
        // fetching all the tracks just to fill the chooser.
        str.Format("轨道 %u（%s）", (unsigned)info.nTrackId, TypeBytesText(info.handler).GetString());
        arrChoices.push_back(str);
    }
    m_wndTracks.SetChoices(arrChoices);
    ShowTrack(0);
}

const CTrackSamples* CSamplesBar::GetShownSamples() const
{
    // Both tests are needed: ShowTree drops the index before Clear sets m_nTrack back to -1.
    return m_pIndex && m_nTrack >= 0 ? &m_pIndex->GetTrack((size_t)m_nTrack) : nullptr;
}

bool CSamplesBar::ShowTrack(int k)
{
    // Brings a stale index up to date first, so k is checked against the tree heard of last.
    Refresh();
    if (!m_pIndex || k < 0 || (size_t)k >= m_pIndex->GetTrackCount()) return false;
    // Set before Select, so that if the chooser reports the change, OnTrackChanged finds the same
    // number and does not come back here.
    m_nTrack = k;
    const CTrackSamples& track = m_pIndex->GetTrack((size_t)k);
    if (m_wndTracks.GetSelected() != k) m_wndTracks.Select(k);
    CString strLine, strTip;
    DescribeTrack(track, &strLine, &strTip);
    m_wndTracks.SetInfo(strLine, strTip);
    m_wndChart.SetTrack(&track, track.GetInfo().nTimescale);
    m_wndList.SetTrack(&track, track.GetInfo().nTimescale);
    return true;
}

// Matches by the file offset of the trak box, not by track ID or position in the tree; false when
// no indexed track starts at that offset.
bool CSamplesBar::ShowTrackOf(const CBox* pTrak)
{
    Refresh();
    if (!m_pIndex || !pTrak) return false;
    for (size_t k = 0; k < m_pIndex->GetTrackCount(); ++k)
        if (m_pIndex->GetTrackInfo(k).nTrakOffset == pTrak->GetOffset64()) return ShowTrack((int)k);
    return false;
}

void CSamplesBar::OnTrackChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int k = m_wndTracks.GetSelected();
    if (k != m_nTrack) ShowTrack(k);
}

void CSamplesBar::OnSampleChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CTrackSamples* pTrack = GetShownSamples();
    uint64_t n = m_wndList.GetSelectedSample();
    // Done before the checks below, so the chart's mark follows the list even when the choice is
    // cleared and the sink hears nothing.
    m_wndChart.SetChosen(n);
    SAMPLE sample;
    if (!pTrack || !m_pSink || !pTrack->GetSample(n, &sample)) return;
    m_pSink->OnSampleChosen(pTrack->GetInfo(), sample, pTrack->GetSources(n));
}

void CSamplesBar::OnChartClicked(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A result of 0 means the click met no sample and the choice stays. Otherwise the list makes
    // the choice and notifies this bar, so OnSampleChanged marks the chart and calls the sink;
    // doing either here would repeat it.
    if (uint64_t n = m_wndChart.GetClickedSample()) m_wndList.SelectSample(n);
}
