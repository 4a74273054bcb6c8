// SPDX-License-Identifier: Apache-2.0
#include "framework/ToolBar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "framework/BarAccessible.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/ImageDC.h"
#include "framework/QtConvert.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

// Keeps a list of buttons with a parallel list of client rectangles, and does measuring, painting
// and mouse handling from the two. LayoutButtons is the single source of geometry: the Calc
// functions run it without storing anything, and RecalcButtonRects stores its result whenever the
// buttons, sizes, orientation or window size change. Mouse messages turn a point into an index
// through HitTest and move the hot and pressed indexes, which DrawButton reads. A completed click
// goes to the frame as WM_COMMAND, and OnUpdateCmdUI brings the enabled and checked states back
// into the button styles.
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
// Measured along the run of buttons, so in a column this is the separator's height.
constexpr int SEPARATOR_WIDTH = 8;
// NonClientSize, OnNcCalcSize and OnNcPaint all rely on this value; the room asked for, reserved
// and painted must stay equal.
constexpr int GRIPPER_WIDTH = 8;
constexpr uint32_t IMAGE_BACKGROUND = 0xC0C0C0;   // silver: shows the button face
}  // namespace

// Tips and the end of hot tracking come as Qt events of the bar's widgets.
class CToolBarMouseFilter : public QObject {
public:
    explicit CToolBarMouseFilter(CToolBar* pBar) : m_pBar(pBar) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override
    {
        // Either widget may report this. Returning false lets the widget handle the event as well.
        if (e->type() == QEvent::Leave) {
            m_pBar->OnMouseLeave();
            return false;
        }
        // HitTest wants client coordinates, so a tip request is answered just for the client
        // widget, whose positions are in that system.
        if (e->type() != QEvent::ToolTip || pWatched != m_pBar->GetClientWidget()) return false;
        auto* pHelp = static_cast<QHelpEvent*>(e);
        int nIndex = m_pBar->HitTest(FromQPoint(pHelp->pos()));
        CString str;
        if ((m_pBar->GetBarStyle() & CBRS_TOOLTIPS) && nIndex >= 0) str = m_pBar->GetButtonTip(nIndex);
        // Empty covers three cases: tips are switched off, no button is under the mouse, or the
        // command's string has no tip field.
        if (str.IsEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(pHelp->globalPos(), ToQString(str), static_cast<QWidget*>(pWatched));
        }
        return true;
    }

private:
    CToolBar* m_pBar;
};

// Enable and SetCheck of a button at idle.
class CToolBarCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
        // Other style bits are kept. SetButtonStyle repaints on a real change alone, so repeating
        // this at idle costs no redraw.
        UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
        if (!bOn) nStyle |= TBBS_DISABLED;
        pBar->SetButtonStyle((int)m_nIndex, nStyle);
    }
    void SetCheck(int nCheck) override
    {
        CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        // 1 is checked and 2 indeterminate; other values leave both bits cleared.
        if (nCheck == 1) nStyle |= TBBS_CHECKED;
        else if (nCheck == 2) nStyle |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
    }
    // Buttons show images alone, so a command's text update must not alter them.
    void SetText(const char*) override {}
};

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // The CBRS_ bits live in m_dwBarStyle and are masked out of the window style below, whose low
    // word carries the TBSTYLE_ bits that DrawButton later reads with GetStyle. Borders and bar
    // style are set before the window is created so that they are already valid for messages sent
    // during creation.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | WS_CHILD;
    return CWnd::Create(AfxControlBarClass(), nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    AfxInstallBarAccessibility();
    if (CControlBar::OnCreate(lpCreateStruct) == -1) return -1;
    // The filter goes on both widgets: the client one for tips, and both for the mouse leaving. It
    // holds a plain pointer to this bar, so OnDestroy detaches it.
    m_pMouseFilter = std::make_unique<CToolBarMouseFilter>(this);
    if (QWidget* w = GetClientWidget()) w->installEventFilter(m_pMouseFilter.get());
    if (QWidget* w = GetWidget()) w->installEventFilter(m_pMouseFilter.get());
    return 0;
}

void CToolBar::OnDestroy()
{
    if (m_pMouseFilter) {
        if (QWidget* w = GetClientWidget()) w->removeEventFilter(m_pMouseFilter.get());
        if (QWidget* w = GetWidget()) w->removeEventFilter(m_pMouseFilter.get());
    }
    // A nonzero m_nFlybyID means the frame is still showing this bar's prompt; without this reset
    // it would stay there after the bar has gone.
    if (m_nFlybyID) {
        m_nFlybyID = 0;
        if (CFrameWnd* pFrame = GetCommandTarget(); pFrame && pFrame->m_hWnd) pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
    CControlBar::OnDestroy();
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const AFX_TOOLBAR* pToolBar = AfxFindToolBar(nIDResource);
    if (!pToolBar || pToolBar->nWidth <= 0 || pToolBar->nHeight <= 0) return FALSE;
    // The pixels are not copied: the bar keeps a pointer into the resource, which must outlive its
    // use here.
    m_pBitmap = pToolBar->pBitmap;
    // Separators have no image, so the count of nonzero ids is the number of images side by side
    // in the bitmap. DrawImage derives the row stride from it, and a wrong count would skew each
    // image.
    m_nImages = (int)std::count_if(pToolBar->buttons.begin(), pToolBar->buttons.end(), [](UINT n) { return n != 0; });
    // The 7 extra pixels leave room for edges and the shift of a pressed image: a 16 by 15 image
    // gives a 23 by 22 button, the same as the defaults.
    SetSizes(CSize(pToolBar->nWidth + 7, pToolBar->nHeight + 7), CSize(pToolBar->nWidth, pToolBar->nHeight));
    return SetButtons(pToolBar->buttons.data(), (int)pToolBar->buttons.size());
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        UINT nID = lpIDArray ? lpIDArray[i] : 0;
        // Image numbers skip separators: command, separator, command get images 0, -1 and 1.
        if (nID == ID_SEPARATOR) m_buttons.push_back({0, TBBS_SEPARATOR, -1});
        else m_buttons.push_back({nID, TBBS_BUTTON, iImage++});
    }
    // The old indexes may now name other buttons or none, so hot and pressed states are dropped
    // before the new layout.
    m_nHot = m_nPressed = -1;
    RecalcButtonRects();
    if (m_pDockSite && m_pDockSite->m_hWnd) m_pDockSite->DelayRecalcLayout();
    return TRUE;
}

void CToolBar::SetSizes(CSize sizeButton, CSize sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    RecalcButtonRects();
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].nID : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // Separators are passed over, so looking for id 0 doesn't find one. With duplicate ids the
    // first button wins.
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[(size_t)i].nID == nIDFind && !(m_buttons[(size_t)i].nStyle & TBBS_SEPARATOR)) return i;
    return -1;
}

void CToolBar::GetItemRect(int nIndex, CRect* lpRect) const
{
    if (nIndex >= 0 && (size_t)nIndex < m_rcButtons.size()) *lpRect = m_rcButtons[(size_t)nIndex];
    else lpRect->SetRectEmpty();
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    CButton& b = m_buttons[(size_t)nIndex];
    // Leaving early on an equal style is what keeps the idle updates from repainting the bar each
    // time.
    if (b.nStyle == nStyle) return;
    b.nStyle = nStyle;
    InvalidateButton(nIndex);
}

// Disabled buttons do count as hit, so they still give tips and prompts; the callers that care
// test TBBS_DISABLED themselves.
int CToolBar::HitTest(CPoint pt) const
{
    for (size_t i = 0; i < m_rcButtons.size() && i < m_buttons.size(); ++i)
        if (m_rcButtons[i].PtInRect(pt) && !(m_buttons[i].nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN))) return (int)i;
    return -1;
}

CString CToolBar::GetButtonTip(int nIndex) const
{
    CString strTip;
    UINT nID = GetItemID(nIndex);
    if (const char* psz = nID ? AfxFindString(nID) : nullptr) AfxExtractSubString(strTip, psz, 1);
    return strTip;
}

CToolBar::Orient CToolBar::CurrentOrient() const
{
    // Floating outranks the orientation bits, and a bar with both orientations set is treated as a
    // row.
    if (m_dwBarStyle & CBRS_FLOATING) return Orient::Wrap;
    if ((m_dwBarStyle & CBRS_ORIENT_VERT) && !(m_dwBarStyle & CBRS_ORIENT_HORZ)) return Orient::Column;
    return Orient::Row;
}

// With pRects null this only measures. Rectangles keep the same indexes as m_buttons, and hidden
// buttons get empty ones. nWidth matters for Wrap alone: at width 60, three 23 by 22 buttons put
// two in the first row and the third at (0, 22), as 46 + 23 is over 60, and the size returned is
// 46 by 44.
CSize CToolBar::LayoutButtons(Orient orient, int nWidth, std::vector<CRect>* pRects) const
{
    const int bw = m_sizeButton.cx, bh = m_sizeButton.cy;
    int x = 0, y = 0, nMaxX = 0;
    if (pRects) pRects->assign(m_buttons.size(), CRect());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const CButton& b = m_buttons[i];
        if (b.nStyle & TBBS_HIDDEN) continue;
        bool bSep = (b.nStyle & TBBS_SEPARATOR) != 0;
        CRect rc;
        if (orient == Orient::Column) {
            int h = bSep ? SEPARATOR_WIDTH : bh;
            rc = CRect(0, y, bw, y + h);
            y += h;
            nMaxX = bw;
        } else {
            int w = bSep ? SEPARATOR_WIDTH : bw;
            // The test for x > 0 puts at least one button in each row, even when nWidth is
            // narrower than a button.
            if (orient == Orient::Wrap && x > 0 && x + w > nWidth) {
                x = 0;
                y += bh;
                if (bSep) {   // a separator that ends a row takes no room
                    if (pRects) (*pRects)[i] = CRect(0, y, 0, y);
                    continue;
                }
            }
            // A separator at the start of a row has nothing to separate, so it gets an empty
            // rectangle and the next button starts at the left edge.
            if (orient == Orient::Wrap && bSep && x == 0) {
                if (pRects) (*pRects)[i] = CRect(0, y, 0, y);
                continue;
            }
            rc = CRect(x, y, x + w, y + bh);
            x += w;
            nMaxX = std::max(nMaxX, x);
        }
        if (pRects) (*pRects)[i] = rc;
    }
    if (orient == Orient::Column) return CSize(bw, y);
    // The width is that of the widest row actually used, which may be less than nWidth. y is the
    // top of the last row, hence the added button height.
    return CSize(nMaxX, m_buttons.empty() ? 0 : y + bh);
}

// bFloating describes the layout being measured, which may differ from the bar's present state.
// For a docked measurement the sums must match what OnNcCalcSize takes away, or the buttons would
// be cut off or leave a gap.
CSize CToolBar::NonClientSize(BOOL bHorz, BOOL bFloating) const
{
    DWORD dwBorders = 0;
    if (!bFloating)
        dwBorders = (m_dwBarStyle & CBRS_FLOATING) ? (bHorz ? CBRS_BORDER_BOTTOM : CBRS_BORDER_RIGHT)
                                                  : (m_dwBarStyle & CBRS_BORDER_ANY);
    int cx = m_cxLeftBorder + m_cxRightBorder, cy = m_cyTopBorder + m_cyBottomBorder;
    if (dwBorders & CBRS_BORDER_LEFT) cx += 2;
    if (dwBorders & CBRS_BORDER_RIGHT) cx += 2;
    if (dwBorders & CBRS_BORDER_TOP) cy += 2;
    if (dwBorders & CBRS_BORDER_BOTTOM) cy += 2;
    if (!bFloating && (m_dwBarStyle & CBRS_GRIPPER)) {
        if (bHorz) cx += GRIPPER_WIDTH;
        else cy += GRIPPER_WIDTH;
    }
    return CSize(cx, cy);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    BOOL bFloating = (m_dwBarStyle & CBRS_FLOATING) != 0;
    CSize size = LayoutButtons(bHorz ? Orient::Row : Orient::Column, 0, nullptr) + NonClientSize(bHorz, bFloating);
    if (bStretch) {
        // A size this large stands for "as long as the site allows"; the other dimension stays
        // exact.
        if (bHorz) size.cx = 32767;
        else size.cy = 32767;
    }
    return size;
}

CSize CToolBar::WrapForHeight(int nHeight) const
{
    // The narrowest wrap whose height fits; one row when none does.
    CSize sizeRow = LayoutButtons(Orient::Row, 0, nullptr);
    CSize best = sizeRow;
    // Widths are tried upwards from one button, so the first fit is the narrowest. Five 23 by 22
    // buttons with a height of 50 need 5 rows at 23 and 3 at 46, and first fit at 69, as two rows
    // 44 high.
    for (int w = m_sizeButton.cx; w < sizeRow.cx; w += 1) {
        CSize s = LayoutButtons(Orient::Wrap, w, nullptr);
        if (s.cy <= nHeight) {
            best = s;
            break;
        }
    }
    return best;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & LM_VERTDOCK) return CalcFixedLayout((dwMode & LM_STRETCH) != 0, FALSE);
    if (dwMode & LM_HORZDOCK) return CalcFixedLayout((dwMode & LM_STRETCH) != 0, TRUE);
    // What remains is floating, where just the margins around the buttons count: no gripper and no
    // border lines.
    CSize nc = NonClientSize(TRUE, TRUE);
    CSize inside;
    if (dwMode & LM_MRUWIDTH) {
        inside = LayoutButtons(Orient::Wrap, m_nMRUWidth, nullptr);
    } else if (dwMode & LM_LENGTHY) {
        // With LM_LENGTHY nLength is a height, so the vertical margins come off and the width is
        // searched for. That width is remembered on each such call, while the plain width case
        // below remembers it with LM_COMMIT alone.
        inside = WrapForHeight(std::max(0, nLength - nc.cy));
        m_nMRUWidth = inside.cx;
    } else {
        // Never narrower than one button, which also holds when nLength is smaller than the
        // margins.
        inside = LayoutButtons(Orient::Wrap, std::max(m_sizeButton.cx, nLength - nc.cx), nullptr);
        if (dwMode & LM_COMMIT) m_nMRUWidth = std::max(m_sizeButton.cx, nLength - nc.cx);
    }
    return inside + nc;
}

void CToolBar::RecalcButtonRects()
{
    CRect rc;
    GetClientRect(&rc);
    // The client width matters only when floating, since rows and columns don't wrap.
    LayoutButtons(CurrentOrient(), std::max(rc.Width(), m_sizeButton.cx), &m_rcButtons);
    if (m_hWnd) Invalidate();
}

void CToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    // The exclusive or leaves the bits that changed. Border, tip or prompt bits don't move buttons
    // within the client area, so they need no new layout.
    if ((dwOldStyle ^ dwNewStyle) & (CBRS_ALIGN_ANY | CBRS_FLOATING)) RecalcButtonRects();
}

void CToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcButtonRects();
}

void CToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    Orient orient = CurrentOrient();
    BOOL bHorz = orient != Orient::Column;
    BOOL bFloating = orient == Orient::Wrap;
    // On entry this is the window's rectangle, on return the client's. With a gripper and a bottom
    // border on a row without margins, 100 by 26 becomes 92 by 24.
    CRect& rc = lpncsp->rgrc[0];
    DWORD dw = bFloating ? 0 : (m_dwBarStyle & CBRS_BORDER_ANY);
    if (dw & CBRS_BORDER_LEFT) rc.left += 2;
    if (dw & CBRS_BORDER_TOP) rc.top += 2;
    if (dw & CBRS_BORDER_RIGHT) rc.right -= 2;
    if (dw & CBRS_BORDER_BOTTOM) rc.bottom -= 2;
    if (!bFloating && (m_dwBarStyle & CBRS_GRIPPER)) {
        if (bHorz) rc.left += GRIPPER_WIDTH;
        else rc.top += GRIPPER_WIDTH;
    }
    rc.DeflateRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

LRESULT CToolBar::OnNcHitTest(CPoint point)
{
    // The gripper and the borders take presses as client ones: they move the bar.
    CRect rc;
    GetWindowRect(&rc);
    return rc.PtInRect(point) ? HTCLIENT : HTNOWHERE;
}

void CToolBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rc = FillNonClientFace(this, &dc);
    if (!(m_dwBarStyle & CBRS_FLOATING)) {
        DrawBorders(&dc, rc);
        if (m_dwBarStyle & CBRS_GRIPPER) {
            CRect rcGrip = rc;
            if (CurrentOrient() == Orient::Column) rcGrip.bottom = rcGrip.top + GRIPPER_WIDTH;
            else rcGrip.right = rcGrip.left + GRIPPER_WIDTH;
            DrawGripper(&dc, rcGrip);
        }
    }
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    for (int i = 0; i < GetCount(); ++i) DrawButton(&dc, i);
}

void CToolBar::DrawButton(CDC* pDC, int nIndex)
{
    // The cast also turns a negative index into a huge one, so this single test covers both ends.
    if ((size_t)nIndex >= m_rcButtons.size()) return;
    const CButton& b = m_buttons[(size_t)nIndex];
    CRect rc = m_rcButtons[(size_t)nIndex];
    if (rc.IsRectEmpty() || (b.nStyle & TBBS_HIDDEN)) return;
    COLORREF crHilite = GetSysColor(COLOR_BTNHIGHLIGHT), crShadow = GetSysColor(COLOR_BTNSHADOW);
    if (b.nStyle & TBBS_SEPARATOR) {
        // An etched line across the run of buttons.
        if (CurrentOrient() == Orient::Column) {
            CRect r(rc.left + 2, rc.top + rc.Height() / 2 - 1, rc.right - 2, rc.top + rc.Height() / 2 + 1);
            pDC->Draw3dRect(&r, crShadow, crHilite);
        } else {
            // The line is two pixels wide in the middle of the separator: with a width of 8 it
            // covers offsets 3 and 4, shadow first and highlight after it.
            CRect r(rc.left + rc.Width() / 2 - 1, rc.top + 2, rc.left + rc.Width() / 2 + 1, rc.bottom - 2);
            pDC->Draw3dRect(&r, crShadow, crHilite);
        }
        return;
    }
    BOOL bFlat = (GetStyle() & TBSTYLE_FLAT) != 0;
    BOOL bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    BOOL bChecked = (b.nStyle & TBBS_CHECKED) != 0;
    // Dragging off a held button raises it again, to show that letting go there does nothing.
    BOOL bPressed = nIndex == m_nPressed && m_bPressedIn;
    BOOL bHot = nIndex == m_nHot && !bDisabled;
    // The face is filled first because a flat button at rest draws no edge; this removes the one
    // left from when it was hot or pressed.
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    CRect rcEdge = rc;
    if (bPressed || bChecked) {
        // A checked button at rest gets a lighter inside, which tells it from one being pressed.
        if (bChecked && !bPressed && !bHot) {
            CRect rcIn = rc;
            rcIn.DeflateRect(1, 1);
            pDC->FillSolidRect(&rcIn, GetSysColor(COLOR_3DLIGHT));
        }
        pDC->DrawEdge(&rcEdge, bFlat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    } else if (!bFlat) {
        pDC->DrawEdge(&rcEdge, EDGE_RAISED, BF_RECT);
    } else if (bHot) {
        pDC->DrawEdge(&rcEdge, BDR_RAISEDINNER, BF_RECT);
    }
    // A 16 by 15 image in a 23 by 22 button starts 3 pixels in from the left and the top. The
    // one-pixel shift below makes it sink with the edge.
    int x = rc.left + (rc.Width() - m_sizeImage.cx) / 2;
    int y = rc.top + (rc.Height() - m_sizeImage.cy) / 2;
    if (bPressed || bChecked) {
        ++x;
        ++y;
    }
    DrawImage(pDC, b.iImage, x, y, bDisabled);
}

void CToolBar::DrawImage(CDC* pDC, int iImage, int x, int y, BOOL bDisabled)
{
    if (!m_pBitmap || iImage < 0 || iImage >= m_nImages) return;
    // An image surface takes pixels directly; other device contexts get the same picture as
    // one-pixel fills.
    CImageDC* pImageDC = dynamic_cast<CImageDC*>(pDC);
    auto put = [&](int px, int py, COLORREF cr) {
        if (pImageDC) pImageDC->SetPixel(px, py, cr);
        else {
            CRect r(px, py, px + 1, py + 1);
            pDC->FillSolidRect(&r, cr);
        }
    };
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy, nStride = cx * m_nImages;
    // An enabled image takes one pass. A disabled one takes two, with all highlights before all
    // shadows; in a single pass the highlight of one pixel would overwrite the shadow of its lower
    // right neighbour.
    for (int pass = bDisabled ? 0 : 1; pass < 2; ++pass) {
        for (int py = 0; py < cy; ++py) {
            for (int px = 0; px < cx; ++px) {
                // Images lie side by side, so a row spans all of them: with 16-pixel images, image
                // 2 starts at column 32. The mask drops the top byte, which would otherwise upset
                // the background comparison.
                uint32_t rgb = m_pBitmap[(size_t)py * (size_t)nStride + (size_t)(iImage * cx + px)] & 0xFFFFFF;
                if (rgb == IMAGE_BACKGROUND) continue;
                // The bitmap has red in the high byte and COLORREF has it in the low one, so the
                // channels are taken apart and put together again.
                COLORREF cr = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                if (!bDisabled) {
                    put(x + px, y + py, cr);
                    continue;
                }
                // Greyed: the dark parts embossed, a highlight below right and the shadow on top.
                int nLum = (GetRValue(cr) * 3 + GetGValue(cr) * 6 + GetBValue(cr)) / 10;
                // Light pixels vanish from a greyed image: yellow weighs 229 and is skipped, while
                // pure red at 76 is embossed.
                if (nLum >= 0xC0) continue;
                if (pass == 0) put(x + px + 1, y + py + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                else put(x + px, y + py, GetSysColor(COLOR_BTNSHADOW));
            }
        }
    }
}

void CToolBar::InvalidateButton(int nIndex)
{
    // An index of -1 is accepted and ignored, so SetHot can pass its old and new values unchecked.
    if (!m_hWnd || nIndex < 0 || (size_t)nIndex >= m_rcButtons.size()) return;
    CRect rc = m_rcButtons[(size_t)nIndex];
    InvalidateRect(&rc, TRUE);
}

void CToolBar::SetHot(int nIndex)
{
    if (nIndex == m_nHot) return;
    int nOld = m_nHot;
    m_nHot = nIndex;
    InvalidateButton(nOld);
    InvalidateButton(nIndex);
    if (!(m_dwBarStyle & CBRS_FLYBY)) return;
    // The prompt follows the mouse over the buttons.
    CFrameWnd* pFrame = GetCommandTarget();
    if (!pFrame || !pFrame->m_hWnd) return;
    UINT nID = GetItemID(nIndex);
    // The id is compared as well as the index, so the frame's text isn't set again when it already
    // fits. No button gives id 0, which restores the idle message.
    if (nID == m_nFlybyID) return;
    m_nFlybyID = nID;
    if (nID) pFrame->SetMessageText(nID);
    else pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CToolBar::OnMouseLeave()
{
    // While a button is held the mouse is captured and the press is still open, so the hot state
    // stays as it is.
    if (m_nPressed < 0) SetHot(-1);
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nIndex = HitTest(point);
    if (nIndex >= 0) {
        // A press on a disabled button ends here without reaching the base class, so it can't
        // start moving the bar.
        if (!(m_buttons[(size_t)nIndex].nStyle & TBBS_DISABLED)) {
            m_nPressed = nIndex;
            m_bPressedIn = TRUE;
            // Capture makes the release arrive here even when it happens outside the bar.
            SetCapture();
            InvalidateButton(nIndex);
        }
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);   // the bar itself: a move
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second press of a fast double click arrives as this message instead of a button down;
    // passing it on keeps quick clicks from being lost.
    if (HitTest(point) >= 0) OnLButtonDown(nFlags, point);
    else CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    int nIndex = HitTest(point);
    // During a press other buttons don't react; only the held one changes, as the mouse crosses
    // its edge.
    if (m_nPressed >= 0) {
        BOOL bIn = nIndex == m_nPressed;
        if (bIn != m_bPressedIn) {
            m_bPressedIn = bIn;
            InvalidateButton(m_nPressed);
        }
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    // A row doesn't wrap, so its buttons may reach past the client area of a short bar; a point
    // out there counts as no button.
    SetHot(rc.PtInRect(point) ? nIndex : -1);
    CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nPressed < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    int nIndex = m_nPressed;
    BOOL bIn = HitTest(point) == nIndex;
    // The pressed state is cleared before capture is released, so that OnCaptureChanged finds no
    // press left to cancel.
    m_nPressed = -1;
    m_bPressedIn = FALSE;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    InvalidateButton(nIndex);
    if (!bIn) return;
    UINT nID = GetItemID(nIndex);
    // The command goes to the frame and through its route.
    if (CFrameWnd* pFrame = GetCommandTarget(); pFrame && pFrame->m_hWnd && nID)
        pFrame->SendMessage(WM_COMMAND, nID, 0);
}

void CToolBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing capture to another window cancels the press, and no command is sent.
    if (m_nPressed >= 0 && pWnd != this) {
        int nIndex = m_nPressed;
        m_nPressed = -1;
        m_bPressedIn = FALSE;
        InvalidateButton(nIndex);
    }
    CControlBar::OnCaptureChanged(pWnd);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolBarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    // One state object serves all the buttons. Its index must be set before DoUpdate, since Enable
    // and SetCheck use it to find the button they change.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[(size_t)i].nStyle & TBBS_SEPARATOR) continue;
        state.m_nIndex = (UINT)i;
        state.m_nID = m_buttons[(size_t)i].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
