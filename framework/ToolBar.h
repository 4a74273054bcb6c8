// SPDX-License-Identifier: Apache-2.0
// CToolBar: a control bar of buttons from a registered tool bar resource.
//
// A pressed button sends its command to the bar's frame (WM_COMMAND, through
// the frame's command route); at idle each button asks that route whether it
// is enabled or checked. Flat buttons (TBSTYLE_FLAT) show a raised edge only
// under the mouse. With CBRS_TOOLTIPS a button shows the second field of its
// command's string as a tip, with CBRS_FLYBY the frame shows the first field
// (the prompt) while the mouse is over it. The buttons run in a row when the
// bar is docked at the top or bottom, in a column on the left or right, and
// wrap to the width of a floating frame.
#pragma once
#include <memory>
#include <vector>

#include "framework/ControlBar.h"

class QObject;

// Tool bar control styles (the window style's low word)
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100, TBSTYLE_WRAPABLE = 0x0200, TBSTYLE_FLAT = 0x0800,
                TBSTYLE_LIST = 0x1000, TBSTYLE_TRANSPARENT = 0x8000;

// Button styles and states
constexpr UINT TBBS_BUTTON = 0x0000, TBBS_SEPARATOR = 0x0001, TBBS_CHECKBOX = 0x0002,
               TBBS_CHECKED = 0x0100, TBBS_PRESSED = 0x0200, TBBS_DISABLED = 0x0400,
               TBBS_INDETERMINATE = 0x0800, TBBS_HIDDEN = 0x1000;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // dwCtrlStyle: TBSTYLE_ values; dwStyle: window and CBRS_ styles;
    // rcBorders: space kept around the buttons.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    // Buttons, their images and sizes from tool bar resource nID.
    BOOL LoadToolBar(UINT nIDResource);
    // Buttons by command id (ID_SEPARATOR for a separator); images in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(CSize sizeButton, CSize sizeImage);

    int GetCount() const { return (int)m_buttons.size(); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    // Client coordinates.
    void GetItemRect(int nIndex, CRect* lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // The button under a client point, or -1.
    int HitTest(CPoint ptClient) const;
    int GetHotItem() const { return m_nHot; }
    // The tip text of button nIndex (its command string's second field).
    CString GetButtonTip(int nIndex) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnNcPaint() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Over a button a second click is a click; elsewhere it toggles docking.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

    // The mouse left the bar: no button is hot, the prompt goes.
    void OnMouseLeave();

protected:
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

private:
    struct CButton {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    enum class Orient { Row, Column, Wrap };
    // Button rectangles (origin at the inside's top-left) for the layout,
    // and the inside size they need.
    CSize LayoutButtons(Orient orient, int nWidth, std::vector<CRect>* pRects) const;
    CSize NonClientSize(BOOL bHorz, BOOL bFloating) const;
    CSize WrapForHeight(int nHeight) const;
    Orient CurrentOrient() const;
    void RecalcButtonRects();
    void InvalidateButton(int nIndex);
    void SetHot(int nIndex);
    void DrawButton(CDC* pDC, int nIndex);
    void DrawImage(CDC* pDC, int iImage, int x, int y, BOOL bDisabled);

    std::vector<CButton> m_buttons;
    std::vector<CRect> m_rcButtons;   // client coordinates
    const uint32_t* m_pBitmap = nullptr;
    int m_nImages = 0;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_nMRUWidth = 32767;          // inside width when floating
    int m_nHot = -1;
    int m_nPressed = -1;
    BOOL m_bPressedIn = FALSE;
    UINT m_nFlybyID = 0;
    std::unique_ptr<QObject> m_pMouseFilter;
    friend class CToolBarCmdUI;
};
