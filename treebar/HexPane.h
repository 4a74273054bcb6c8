// SPDX-License-Identifier: Apache-2.0
// CHexPane: the lower pane of the box details bar: the bytes of the box shown
// there, 16 a row, as their offset in the file, in hex and as text. The
// header's bytes and those of the chosen field are highlighted. A sample's
// bytes are highlighted all, and below them, under captions, the rows that
// hold the table entries it came from, those entries marked. A caption
// above the rows tells how many bytes show. Only the rows in view are painted.
#pragma once
#include <cstdint>

#include "treebar/HexLayout.h"
#include "framework/Wnd.h"

class CBoxDetails;
class CHexPaneWidget;

class CHexPane : public CWnd {
    DECLARE_DYNAMIC(CHexPane)
public:
    static constexpr COLORREF kHeaderColour = RGB(190, 220, 255);
    static constexpr COLORREF kFieldColour = RGB(255, 200, 90);
    // The table entries a sample came from.
    static constexpr COLORREF kMarkColour = RGB(160, 230, 160);

    CHexPane();
    ~CHexPane() override;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    // The bytes to show (borrowed: the bar owns them and outlives the pane);
    // null shows none. Scrolls back to the first row and clears the highlight.
    void SetDetails(const CBoxDetails* pDetails);
    // Highlights bytes [nOffset, nOffset + nSize) of the file and scrolls them
    // into view; a size of 0 highlights none.
    void SetHighlight(int64_t nOffset, int64_t nSize);
    int64_t GetHighlightOffset() const { return m_nHighlightOffset; }
    int64_t GetHighlightSize() const { return m_nHighlightSize; }

    CString GetCaption() const;
    // The layout for the bytes shown first, in the pane's font; and for the
    // runs of more bytes below them (CBoxDetails::GetMoreBytes), each under a
    // caption row of its own.
    CHexLayout GetLayout() const;
    CHexLayout GetMoreLayout(size_t k) const;
    // Every row, those of the runs and their captions included.
    int64_t GetRowCount() const;
    // The row (as counted by GetRowCount) of run k's caption.
    int64_t GetMoreCaptionRow(size_t k) const;
    // The first row in view, and the rectangle of the rows in the viewport.
    int64_t GetTopRow() const;
    CRect GetRowsRect() const;

    void OnDestroy() override;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    // The client widget while the window exists, else null.
    CHexPaneWidget* Widget() const;
    // The row (as counted by GetRowCount) that shows file offset nOffset, or -1.
    int64_t RowOfOffset(int64_t nOffset) const;
    // Offset digits that fit every run's offsets.
    int OffsetDigits() const;

    const CBoxDetails* m_pDetails = nullptr;
    int64_t m_nHighlightOffset = 0;
    int64_t m_nHighlightSize = 0;
    friend class CHexPaneWidget;
};
