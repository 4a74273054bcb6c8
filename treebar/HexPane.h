// SPDX-License-Identifier: Apache-2.0
// CHexPane: the lower pane of the box details bar: the bytes of the box shown
// there, or of the whole file, 16 a row, as their offset in the file, in hex
// and as text. It scrolls over all of them, of a box or a file of any size,
// and reads from the file only the rows in view. The header's bytes and
// those of the chosen field are highlighted. A sample's bytes are
// highlighted all, and below them, under captions, the rows that hold the
// table entries it came from, those entries marked. A caption above the
// rows tells what shows; its button switches between the box and the whole
// file.
#pragma once
#include <cstddef>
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

    // The box whose bytes to show (borrowed: the bar owns the details and
    // outlives the pane); null shows none. Scrolls back to the first row
    // and clears the highlight; the whole file stays shown if it was.
    void SetDetails(const CBoxDetails* pDetails);
    // Highlights bytes [nOffset, nOffset + nSize) of the file and scrolls them
    // into view; a size of 0 highlights none.
    void SetHighlight(int64_t nOffset, int64_t nSize);
    int64_t GetHighlightOffset() const { return m_nHighlightOffset; }
    int64_t GetHighlightSize() const { return m_nHighlightSize; }
    // Shows byte nOffset of the file highlighted, the whole file shown if
    // the box does not hold it; FALSE past the end of the file.
    BOOL ShowOffset(int64_t nOffset);

    // The bytes shown: the box's (its run of bytes, cut to the file) or the whole file's.
    void ShowWholeFile(BOOL bWhole);
    BOOL IsWholeFileShown() const { return m_bWholeFile; }
    int64_t GetShownOffset() const;
    int64_t GetShownSize() const;

    CString GetCaption() const;
    // The layout for the bytes shown first, in the pane's font; and for the
    // runs of more bytes below them (CBoxDetails::GetMoreBytes, not with the
    // whole file), each under a caption row of its own.
    CHexLayout GetLayout() const;
    CHexLayout GetMoreLayout(size_t k) const;
    size_t GetMoreCount() const;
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
    // The file offset of row nRow's first byte (as counted by GetRowCount).
    int64_t OffsetOfRow(int64_t nRow) const;
    // Offset digits that fit every run's offsets.
    int OffsetDigits() const;

    const CBoxDetails* m_pDetails = nullptr;
    int64_t m_nHighlightOffset = 0;
    int64_t m_nHighlightSize = 0;
    BOOL m_bWholeFile = FALSE;
    friend class CHexPaneWidget;
};
