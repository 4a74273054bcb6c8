// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxDetailsBar.h"

#include <QClipboard>
#include <QGuiApplication>

#include "boxmodel/BoxTree.h"
#include "document/MyTesseryDoc.h"
#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "framework/QtConvert.h"
#include "res/resource.h"

// Shows the details of the selected box or sample in two panes, a field list above or beside a hex
// view. A selection or a new tree refills one shared details object, and both panes are then given
// the new content. Choosing a field highlights its bytes, and activating a gap row brings in a
// page of its table. Whenever the details rebuild their rows, the list must be refilled before a
// row is selected, because row numbers refer to the new list.
IMPLEMENT_DYNAMIC(CBoxDetailsBar, CSizableBar)

BEGIN_MESSAGE_MAP(CBoxDetailsBar, CSizableBar)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_FIELDLIST, OnFieldChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_FIELDLIST, OnFieldActivated)
    ON_NOTIFY(NM_RETURN, IDC_FIELDLIST, OnFieldActivated)
END_MESSAGE_MAP()

namespace {
// WS_CHILD, WS_VISIBLE, WS_TABSTOP
constexpr DWORD kPaneStyle = 0x50010000;
constexpr int kGap = 4;
}  // namespace

CBoxDetailsBar::CBoxDetailsBar() = default;

CBoxDetailsBar::~CBoxDetailsBar()
{
    // The panes borrow the details: they go first.
    if (m_wndHex.m_hWnd) m_wndHex.DestroyWindow();
    if (m_wndFields.m_hWnd) m_wndFields.DestroyWindow();
}

int CBoxDetailsBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizableBar::OnCreate(lpCreateStruct) == -1) return -1;
    // A pane that fails leaves its part of the bar empty.
    m_wndFields.Create(kPaneStyle, CRect(0, 0, 100, 100), this, IDC_FIELDLIST);
    if (m_wndFields.m_hWnd) m_wndFields.SetFont(GetStockFont(DEFAULT_GUI_FONT));
    m_wndHex.Create(kPaneStyle, CRect(0, 100, 100, 200), this, IDC_HEXPANE);
    AfxSetAccessibleName(&m_wndFields, CString("字段"));
    AfxSetAccessibleRole(&m_wndHex, EAccessRole::Pane);
    AfxSetAccessibleName(&m_wndHex, CString("字节"));
    return 0;
}

void CBoxDetailsBar::OnSize(UINT nType, int cx, int cy)
{
    CSizableBar::OnSize(nType, cx, cy);
    // With either pane missing, the other keeps the place it has.
    if (!m_wndFields.m_hWnd || !m_wndHex.m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    // Stacked in a tall bar, side by side in a wide one; the fields take 40%.
    if (rc.Width() * 2 >= rc.Height() * 3) {
        // A 600 by 400 area just counts as wide (1200 against 1200): the fields get 240, and the
        // hex pane starts at 244 with 356 left.
        int nSplit = rc.left + rc.Width() * 2 / 5;
        m_wndFields.MoveWindow(rc.left, rc.top, nSplit - rc.left, rc.Height(), TRUE);
        // In a bar too narrow for the gap the remainder would be negative, so the width stops at
        // 0.
        m_wndHex.MoveWindow(nSplit + kGap, rc.top, std::max(0, rc.right - nSplit - kGap), rc.Height(), TRUE);
    } else {
        int nSplit = rc.top + rc.Height() * 2 / 5;
        m_wndFields.MoveWindow(rc.left, rc.top, rc.Width(), nSplit - rc.top, TRUE);
        m_wndHex.MoveWindow(rc.left, nSplit + kGap, rc.Width(), std::max(0, rc.bottom - nSplit - kGap), TRUE);
    }
}

void CBoxDetailsBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// A null box goes through Load, which only clears, and both panes are still refreshed so that
// nothing of the previous box stays on show.
void CBoxDetailsBar::ShowBox(const CBoxRef& box, CByteReader* pReader)
{
    m_box = box;
    // The root of a tree stands for its whole file.
    if (box && box.get() == CBoxTree::Of(box.get())->GetRoot()) m_details.LoadFile(box.get(), pReader);
    else m_details.Load(box.get(), pReader);
    m_wndFields.SetRows(m_details.GetRows());
    m_wndHex.SetDetails(&m_details);
}

void CBoxDetailsBar::ShowSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                                CByteReader* pReader)
{
    // A sample needs no tree kept alive: its rows hold text and offsets made from the arguments,
    // and only the reader is still borrowed.
    m_box = nullptr;
    m_details.LoadSample(track, sample, sources, pReader);
    m_wndFields.SetRows(m_details.GetRows());
    m_wndHex.SetDetails(&m_details);
}

void CBoxDetailsBar::ClearDetails() { ShowBox(nullptr, nullptr); }

void CBoxDetailsBar::OnTreeReplaced(const CBoxTreeRef&) { ClearDetails(); }

// Without a document there is no reader to borrow, so the bar is emptied whatever box was passed.
void CBoxDetailsBar::OnSelectionChanged(const CBoxRef& box)
{
    CMyTesseryDoc* pDoc = GetObservedDoc();
    ShowBox(pDoc ? box : nullptr, pDoc ? pDoc->GetFileReader() : nullptr);
}

void CBoxDetailsBar::OnFieldChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // No selection gives an index outside the rows and clears the highlight; a row without bytes
    // passes size 0.
    int nRow = m_wndFields.GetSelectedRow();
    const std::vector<DETAIL_ROW>& rows = m_details.GetRows();
    if (nRow >= 0 && (size_t)nRow < rows.size())
        m_wndHex.SetHighlight(rows[(size_t)nRow].nOffset, rows[(size_t)nRow].nSize);
    else
        m_wndHex.SetHighlight(0, 0);
}

void CBoxDetailsBar::OnFieldActivated(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    ShowPageOf(m_wndFields.GetSelectedRow());
}

// An ordinary row or no selection returns FALSE with the details and list untouched, so
// OnFieldActivated can pass on whatever is selected.
BOOL CBoxDetailsBar::ShowPageOf(int nRow)
{
    int nShown = m_details.ShowPageOf(nRow);
    if (nShown < 0) return FALSE;
    m_wndFields.SetRows(m_details.GetRows());
    m_wndFields.SelectRow(nShown);
    return TRUE;
}

// Refuses an offset outside the file. With bChooseField the narrowest field holding the byte is
// selected too, otherwise the selection is dropped so that no unrelated field seems to match.
BOOL CBoxDetailsBar::ShowBytes(int64_t nOffset, int64_t nSize, BOOL bChooseField)
{
    if (m_details.IsEmpty() || nOffset < 0 || nOffset >= m_details.GetFileSize()) return FALSE;
    if (bChooseField) {
        // This must be a copy, since RevealOffset changes the options in place. Comparing it with
        // the later state shows whether a page was brought in, and the list is refilled only then,
        // even if no row was found.
        const FIELD_OPTIONS before = m_details.GetOptions();
        int nRow = m_details.RevealOffset(nOffset);
        const FIELD_OPTIONS& after = m_details.GetOptions();
        if (after.nWindowTable != before.nWindowTable || after.nWindowFirst != before.nWindowFirst ||
            after.nWindowCount != before.nWindowCount)
            m_wndFields.SetRows(m_details.GetRows());
        m_wndFields.SelectRow(nRow);
    } else {
        m_wndFields.SelectRow(-1);
    }
    // The bytes asked for, over the field's.
    if (m_wndHex.GetLayout().RowOf(nOffset) < 0) m_wndHex.ShowWholeFile(TRUE);
    // A size of 0 still marks one byte, so the place asked for can be seen.
    m_wndHex.SetHighlight(nOffset, std::max<int64_t>(1, nSize));
    return TRUE;
}

void CBoxDetailsBar::OnEditCopy()
{
    // Leaves the clipboard as it was when there is nothing to copy.
    if (m_details.IsEmpty()) return;
    if (QClipboard* pClipboard = QGuiApplication::clipboard()) pClipboard->setText(ToQString(GetDetailsText()));
}
