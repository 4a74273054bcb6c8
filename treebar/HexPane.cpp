// SPDX-License-Identifier: Apache-2.0
#include "treebar/HexPane.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cinttypes>
#include <vector>

#include "treebar/BoxDetails.h"
#include "treebar/CopyKey.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/QtConvert.h"

// Shows bytes as rows below a caption strip: the pane maps rows to file offsets, and its Qt widget
// scrolls over the rows, reads the bytes in view and paints them. Rows form one sequence, first
// those of the main run, then a caption row and byte rows for each further run. After the shown
// bytes change, RangesChanged must run before SetTopRow, or the scroll bar would clamp the new
// position to its old range. While the widget updates its own scroll bar or button, m_bSyncing
// stops their signals from being handled as user input.
IMPLEMENT_DYNAMIC(CHexPane, CWnd)

namespace {
// A scroll bar counts in int: past this many rows its steps stand for several.
constexpr int64_t kMaxScrollValue = 1 << 30;
const char kWholeFileText[] = "整个文件";
}  // namespace

// The pane's Qt widget: scrolls by rows, however many, and paints those in
// view from the bytes it last read. It finds its pane through the framework,
// so it outlives it safely.
class CHexPaneWidget : public QAbstractScrollArea {
public:
    explicit CHexPaneWidget(QWidget* pParent) : QAbstractScrollArea(pParent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        // As a child of the viewport the button is deleted with it and lies over the caption
        // strip, where PlaceButton puts it.
        m_pWholeFile = new QToolButton(viewport());
        m_pWholeFile->setText(QString::fromUtf8(kWholeFileText));
        m_pWholeFile->setCheckable(true);
        m_pWholeFile->setAutoRaise(true);
        m_pWholeFile->setFont(GetStockFont(DEFAULT_GUI_FONT)->GetQFont());
        m_pWholeFile->setToolTip(QString::fromUtf8("显示整个文件的字节，而不只是这个节点的"));
        // RangesChanged also sets the check mark, which emits this signal; without the m_bSyncing
        // test that would call ShowWholeFile again.
        connect(m_pWholeFile, &QToolButton::toggled, this, [this](bool bChecked) {
            if (CHexPane* pPane = Pane(); pPane && !m_bSyncing) pPane->ShowWholeFile(bChecked ? TRUE : FALSE);
        });
        // Values set by SetTopRow are skipped: when a step stands for several rows, converting the
        // value back would replace the exact top row with a rounded one.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int nValue) {
            if (m_bSyncing) return;
            m_nTopRow = RowOfValue(nValue);
            viewport()->update();
        });
    }
    // Looked up anew at each call instead of being stored, so callers have to handle null.
    CHexPane* Pane() const { return dynamic_cast<CHexPane*>(CWnd::FromWidget(this)); }

    QFont PaneFont() const { return GetStockFont(ANSI_FIXED_FONT)->GetQFont(); }
    CSize CharSize() const
    {
        QFontMetrics fm(PaneFont());
        // At least 1 each way, since row heights are used as divisors.
        return CSize(std::max(1, fm.horizontalAdvance(QLatin1Char('0'))), std::max(1, fm.height()));
    }
    // The caption strip above the rows.
    int CaptionHeight() const
    {
        return std::max(QFontMetrics(GetStockFont(DEFAULT_GUI_FONT)->GetQFont()).height() + 6,
                        m_pWholeFile->sizeHint().height() + 2);
    }
    // Counts whole rows, not one cut off at the bottom: a viewport 200 high with a caption of 24
    // and rows of 16 gives 11. The minimum of 1 keeps the page keys moving in a tiny pane.
    int PageRows() const { return std::max(1, (viewport()->height() - CaptionHeight()) / CharSize().cy); }
    int64_t RowCount() const
    {
        CHexPane* pPane = Pane();
        return pPane ? pPane->GetRowCount() : 0;
    }
    // The top row that puts the last row at the bottom of the page, or 0 when all rows fit.
    int64_t MaxTopRow() const { return std::max<int64_t>(0, RowCount() - PageRows()); }
    int64_t GetTopRow() const { return m_nTopRow; }

    // Rows and scroll bar values, one to one up to kMaxScrollValue rows.
    int64_t RowOfValue(int nValue) const
    {
        // With a highest top row of 2^32, value 2^29 maps to row 2^31, since a step then stands
        // for 4 rows. The product is formed in long double because it can exceed 64 bits.
        int64_t nMax = MaxTopRow();
        if (nMax <= kMaxScrollValue) return nValue;
        return (int64_t)((long double)nValue * (long double)nMax / (long double)kMaxScrollValue);
    }
    // The reverse of RowOfValue, rounded down, so neighbouring rows can share a value in a very
    // long list; m_nTopRow keeps the exact row.
    int ValueOfRow(int64_t nRow) const
    {
        int64_t nMax = MaxTopRow();
        if (nMax <= kMaxScrollValue) return (int)nRow;
        return (int)((long double)nRow * (long double)kMaxScrollValue / (long double)nMax);
    }

    void SetTopRow(int64_t nRow)
    {
        // Clamped here, so callers may pass a row before the start or past the end, such as the -1
        // of a failed lookup.
        m_nTopRow = std::max<int64_t>(0, std::min(nRow, MaxTopRow()));
        m_bSyncing = true;
        verticalScrollBar()->setValue(ValueOfRow(m_nTopRow));
        m_bSyncing = false;
        viewport()->update();
    }
    // Scroll ranges after the bytes or the size changed.
    void RangesChanged()
    {
        // Brings scroll bars, top row, button and cache into line with the pane's present bytes
        // and size. ShowWholeFile, SetDetails and resizing all come through here.
        CHexPane* pPane = Pane();
        if (!pPane) return;
        CHexLayout layout = pPane->GetLayout();
        int64_t nMax = MaxTopRow();
        // Shrinking the range can move the scroll bar and emit valueChanged, which would overwrite
        // m_nTopRow before SetTopRow below has clamped it.
        m_bSyncing = true;
        verticalScrollBar()->setRange(0, (int)std::min(nMax, kMaxScrollValue));
        verticalScrollBar()->setPageStep(PageRows());
        m_bSyncing = false;
        // With no rows there is nothing to scroll sideways, so the range collapses to 0.
        int nWidth = RowCount() > 0 ? layout.GetRowWidth() : 0;
        horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
        // Needs the new vertical range in place. It raises and clears m_bSyncing itself, which is
        // why the flag is raised again for the button below.
        SetTopRow(m_nTopRow);
        PlaceButton();
        m_bSyncing = true;
        m_pWholeFile->setChecked(pPane->IsWholeFileShown() != FALSE);
        m_pWholeFile->setEnabled(pPane->m_pDetails != nullptr);
        m_bSyncing = false;
        // Cached bytes are identified by offset alone, so bytes of earlier details could pass for
        // those of the new ones if they were kept.
        m_vecCache.clear();
        viewport()->update();
    }
    // Scrolls as little as possible: a row above the view becomes the first, one below it the last
    // whole row. With top row 10 and 5 rows a page, row 20 moves the top to 16, showing 16 to 20.
    void EnsureRowVisible(int64_t nRow)
    {
        if (nRow < m_nTopRow) SetTopRow(nRow);
        else if (nRow >= m_nTopRow + PageRows()) SetTopRow(nRow - PageRows() + 1);
    }
protected:
    bool event(QEvent* e) override
    {
        if (TakeCopyShortcut(e)) return true;
        return QAbstractScrollArea::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (CHexPane* pPane = Pane(); pPane && SendCopyKey(e, pPane)) return;
        // Rows one by one however many there are, not scroll bar steps.
        switch (e->key()) {
        case Qt::Key_Up: SetTopRow(m_nTopRow - 1); return;
        case Qt::Key_Down: SetTopRow(m_nTopRow + 1); return;
        case Qt::Key_PageUp: SetTopRow(m_nTopRow - PageRows()); return;
        case Qt::Key_PageDown: SetTopRow(m_nTopRow + PageRows()); return;
        // Home and End are handled here with Ctrl held; without it they leave the switch and go to
        // the base class.
        case Qt::Key_Home:
            if (e->modifiers() & Qt::ControlModifier) SetTopRow(0);
            else break;
            return;
        case Qt::Key_End:
            if (e->modifiers() & Qt::ControlModifier) SetTopRow(MaxTopRow());
            else break;
            return;
        default: break;
        }
        QAbstractScrollArea::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // A usual notch is 120 units, so 120 / 40 gives 3. Deltas under 40 divide to 0 and go to
        // the base class. Turning the wheel up gives a positive delta, hence the subtraction
        // below.
        int nSteps = e->angleDelta().y() / 40;   // three rows a notch
        if (nSteps == 0) return QAbstractScrollArea::wheelEvent(e);
        SetTopRow(m_nTopRow - nSteps);
        e->accept();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // A new width can switch between 16 and 8 bytes a row and so change the row count, and a
        // new height changes the page.
        RangesChanged();
    }
    void paintEvent(QPaintEvent* e) override;

private:
    void PlaceButton()
    {
        QSize size = m_pWholeFile->sizeHint();
        int nTop = std::max(0, (CaptionHeight() - size.height()) / 2);
        m_pWholeFile->setGeometry(std::max(0, viewport()->width() - size.width() - 2), nTop, size.width(), size.height());
    }
    // The bytes [nOffset, nOffset + nCount) from the file, those last read
    // when they hold them.
    const unsigned char* Bytes(const CBoxDetails* pDetails, int64_t nOffset, uint32_t nCount, uint32_t* pnGot)
    {
        // The cache serves a request that lies wholly inside it; otherwise one read replaces it. A
        // short read shrinks it to the bytes received, so *pnGot can be less than nCount. The
        // returned pointer points into the cache and holds until the next read or RangesChanged.
        if (nOffset < m_nCacheOffset || nOffset + nCount > m_nCacheOffset + (int64_t)m_vecCache.size()) {
            m_vecCache.resize(nCount);
            uint32_t nGot = pDetails->ReadBytes(nOffset, m_vecCache.data(), nCount);
            m_vecCache.resize(nGot);
            m_nCacheOffset = nOffset;
        }
        // With 64 bytes cached from 0x100, a request for 16 at 0x120 starts 32 bytes in and gets
        // all 16.
        int64_t nIn = nOffset - m_nCacheOffset;
        *pnGot = (uint32_t)std::max<int64_t>(0, std::min<int64_t>(nCount, (int64_t)m_vecCache.size() - nIn));
        return m_vecCache.data() + nIn;
    }
    void PaintRow(QPainter& p, const CHexPane* pPane, const CHexLayout& layout, int64_t nRow, int nTop,
                  const unsigned char* pBytes, int nBytes);
    // Row nRow (as the pane counts them, past the first bytes' rows): a run's
    // caption or one of its rows, read from the file.
    void PaintMoreRow(QPainter& p, const CHexPane* pPane, int64_t nRow, int nTop, int nWidth);

    QToolButton* m_pWholeFile;
    // The exact first row in view; the scroll bar can hold just an approximation of it.
    int64_t m_nTopRow = 0;
    // Raised while code, not the user, changes the scroll bar or the button.
    bool m_bSyncing = false;
    // Bytes of the file from m_nCacheOffset on; the size is what the last read delivered.
    std::vector<unsigned char> m_vecCache;
    int64_t m_nCacheOffset = 0;
};

void CHexPaneWidget::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const CRect rcView(0, 0, viewport()->width(), viewport()->height());
    // The viewport does not fill its own background, so this is done even when there is no pane to
    // draw.
    p.fillRect(ToQRect(rcView), ToQColor(GetSysColor(COLOR_WINDOW)));
    const CHexPane* pPane = Pane();
    if (!pPane) return;

    CRect rcCaption(0, 0, rcView.right, CaptionHeight());
    p.fillRect(ToQRect(rcCaption), ToQColor(GetSysColor(COLOR_BTNFACE)));
    p.setFont(GetStockFont(DEFAULT_GUI_FONT)->GetQFont());
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    CRect rcText = rcCaption;
    rcText.left += CHexLayout::kMargin;
    // The text ends before the button and is shortened with an ellipsis if it is longer.
    rcText.right = std::max<int>(rcText.left, m_pWholeFile->geometry().left() - CHexLayout::kMargin);
    QString strCaption = p.fontMetrics().elidedText(ToQString(pPane->GetCaption()), Qt::ElideRight, rcText.Width());
    p.drawText(ToQRect(rcText), Qt::AlignVCenter | Qt::AlignLeft, strCaption);

    // Set before the painter is shifted, because the rectangle is in viewport coordinates; after
    // the shift the clip would move with the horizontal scrolling. It also keeps rows off the
    // caption strip.
    p.setClipRect(ToQRect(pPane->GetRowsRect()));
    p.translate(-horizontalScrollBar()->value(), 0);
    p.setFont(PaneFont());
    CHexLayout layout = pPane->GetLayout();
    if (!pPane->m_pDetails || RowCount() == 0) return;
    // The count below rounds up so that a row cut off at the bottom is painted too: 100 pixels
    // with rows of 16 give 7, where PageRows counts 6.
    const int nRowHeight = CharSize().cy;
    const int64_t nRows =
        std::min<int64_t>(RowCount() - m_nTopRow, (rcView.bottom - rcCaption.bottom + nRowHeight - 1) / nRowHeight);
    if (nRows <= 0) return;
    // One read for the rows of the first bytes in view.
    const int nPerRow = layout.GetBytesPerRow();
    // With 10 rows in the main run, top row 8 and 5 rows in view, 2 come from the main run and 3
    // go to PaintMoreRow. Once the main run is scrolled out the difference is negative and becomes
    // 0.
    const int64_t nMainRows = std::max<int64_t>(0, std::min(nRows, layout.GetRowCount() - m_nTopRow));
    const int64_t nFirst = pPane->GetShownOffset() + m_nTopRow * nPerRow;
    // Cut at the end of the shown bytes, as the last row may be partly filled.
    const int64_t nEnd = std::min(pPane->GetShownOffset() + pPane->GetShownSize(), nFirst + nMainRows * nPerRow);
    uint32_t nGot = 0;
    const unsigned char* pBytes =
        nMainRows > 0 ? Bytes(pPane->m_pDetails, nFirst, (uint32_t)std::max<int64_t>(0, nEnd - nFirst), &nGot) : nullptr;
    // The painter is shifted left by the scroll position, so that amount is added for caption
    // bands to reach the right edge.
    const int nWidth = std::max(layout.GetRowWidth(), rcView.right + horizontalScrollBar()->value());
    for (int64_t i = 0; i < nRows; ++i) {
        const int nTop = rcCaption.bottom + (int)i * nRowHeight;
        if (i >= nMainRows) {
            PaintMoreRow(p, pPane, m_nTopRow + i, nTop, nWidth);
            continue;
        }
        int64_t nAt = i * nPerRow;
        // A row the read did not reach stays blank, but the loop goes on because rows of further
        // runs may follow.
        if (nAt >= (int64_t)nGot) continue;
        int nBytes = (int)std::min<int64_t>(nPerRow, (int64_t)nGot - nAt);
        PaintRow(p, pPane, layout, m_nTopRow + i, nTop, pBytes + nAt, nBytes);
    }
}

// Finds the run that row nRow falls in by comparing it with the caption rows in order, then paints
// either the caption band or one row of bytes. These reads bypass the cache, which holds bytes of
// the main run.
void CHexPaneWidget::PaintMoreRow(QPainter& p, const CHexPane* pPane, int64_t nRow, int nTop, int nWidth)
{
    const std::vector<BYTE_RUN>& more = pPane->m_pDetails->GetMoreBytes();
    for (size_t k = 0; k < pPane->GetMoreCount(); ++k) {
        const int64_t nCaption = pPane->GetMoreCaptionRow(k);
        const CHexLayout layout = pPane->GetMoreLayout(k);
        if (nRow == nCaption) {
            const int nHeight = CharSize().cy;
            p.fillRect(ToQRect(CRect(0, nTop, nWidth, nTop + nHeight)), ToQColor(GetSysColor(COLOR_BTNFACE)));
            p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
            p.drawText(ToQRect(CRect(CHexLayout::kMargin, nTop, nWidth, nTop + nHeight)),
                       Qt::AlignLeft | Qt::AlignVCenter, ToQString(more[k].strCaption));
            return;
        }
        if (nRow > nCaption && nRow <= nCaption + layout.GetRowCount()) {
            // A run's row is a few bytes: read on its own, through the same reader.
            const int64_t nIn = nRow - nCaption - 1;
            const int nPerRow = layout.GetBytesPerRow();
            const int64_t nOffset = more[k].nOffset + nIn * nPerRow;
            // Large enough for either row width, and nWant is at most one row.
            unsigned char row[CHexLayout::kWideRow];
            // The last row of a run asks for just the bytes that remain: a run of 20 bytes at 16 a
            // row wants 4 in its second row.
            const uint32_t nWant = (uint32_t)std::min<int64_t>(nPerRow, more[k].nOffset + more[k].nSize - nOffset);
            const uint32_t nGot = pPane->m_pDetails->ReadBytes(nOffset, row, nWant);
            // nIn, not nRow, is passed on, since the run's layout counts rows from the run's own
            // first byte.
            if (nGot > 0) PaintRow(p, pPane, layout, nIn, nTop, row, (int)nGot);
            return;
        }
    }
}

void CHexPaneWidget::PaintRow(QPainter& p, const CHexPane* pPane, const CHexLayout& layout, int64_t nRow, int nTop,
                              const unsigned char* pBytes, int nBytes)
{
    // Row nRow is counted in the given layout, which may be that of a further run. Backgrounds are
    // filled first, since a fill after the text would cover it.
    const CBoxDetails* pDetails = pPane->m_pDetails;
    // The header under the chosen field, so a field of the header shows as chosen.
    const struct {
        int64_t nOffset, nSize;
        COLORREF cr;
    } spans[] = {
        // A box's header, or all of a sample's bytes: what stands for the thing shown.
        {pDetails->GetOffset(), pDetails->GetSampleNumber() ? pDetails->GetSize() : pDetails->GetHeaderSize(),
         CHexPane::kHeaderColour},
        {pPane->m_nHighlightOffset, pPane->m_nHighlightSize, CHexPane::kFieldColour},
    };
    // Colours the part of a file span that lies in this row, in both the hex and the text half. A
    // span of size 0, such as an unset highlight, fills nothing.
    auto Fill = [&](int64_t nOffset, int64_t nSize, COLORREF cr) {
        int nFirst = 0, nLast = 0;
        if (!layout.SpanInRow(nRow, nOffset, nSize, &nFirst, &nLast)) return;
        p.fillRect(ToQRect(layout.HexRect(nTop, nFirst, nLast)), ToQColor(cr));
        p.fillRect(ToQRect(layout.TextRect(nTop, nFirst, nLast)), ToQColor(cr));
    };
    // The marked entries under the header, the chosen field over both.
    for (const auto& mark : pDetails->GetMarks()) Fill(mark.first, mark.second, CHexPane::kMarkColour);
    for (const auto& span : spans) Fill(span.nOffset, span.nSize, span.cr);
    const CSize sizeChar = CharSize();
    auto DrawCells = [&](int nColumn, const CString& str) {
        CRect rc(CHexLayout::kMargin + nColumn * sizeChar.cx, nTop, layout.GetRowWidth(), nTop + sizeChar.cy);
        p.drawText(ToQRect(rc), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, ToQString(str));
    };
    p.setPen(ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    DrawCells(0, layout.OffsetText(nRow));
    p.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
    // The bytes are drawn as one string, so they meet their highlight rectangles only in a
    // fixed-pitch font.
    DrawCells(layout.HexColumn(0), layout.HexText(pBytes, nBytes));
    DrawCells(layout.TextColumn(0), CHexLayout::PrintText(pBytes, nBytes));
}

CHexPane::CHexPane() = default;

CHexPane::~CHexPane() = default;

BOOL CHexPane::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CHexPane::CreateControlWidget(QWidget* pParentWidget) { return new CHexPaneWidget(pParentWidget); }

// Gives null when there is no client widget, so the methods that use it test for that.
CHexPaneWidget* CHexPane::Widget() const { return dynamic_cast<CHexPaneWidget*>(GetClientWidget()); }

void CHexPane::OnDestroy()
{
    // Dropped before the base class handles the destruction, so calls arriving from then on find
    // no details to read.
    m_pDetails = nullptr;
    CWnd::OnDestroy();
}

void CHexPane::SetDetails(const CBoxDetails* pDetails)
{
    // Empty details are stored as null, so the other methods need to test just the pointer.
    m_pDetails = pDetails && !pDetails->IsEmpty() ? pDetails : nullptr;
    m_nHighlightOffset = m_nHighlightSize = 0;
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return;
    pWidget->horizontalScrollBar()->setValue(0);
    // Sets the new range for the SetTopRow call that follows. When the whole file is shown and the
    // box starts beyond its end, RowOf gives -1 there, which SetTopRow turns into row 0.
    pWidget->RangesChanged();
    // The whole file opens at the box, a box at its first row.
    pWidget->SetTopRow(m_pDetails && m_bWholeFile ? GetLayout().RowOf(m_pDetails->GetBytesOffset()) : 0);
}

void CHexPane::ShowWholeFile(BOOL bWhole)
{
    CHexPaneWidget* pWidget = Widget();
    // The byte at the top stays at the top when it is shown both ways.
    int64_t nTopByte = pWidget ? OffsetOfRow(pWidget->GetTopRow()) : 0;
    // Changed after the top byte is worked out, because OffsetOfRow depends on this flag and would
    // otherwise read the old row number in the new arrangement.
    m_bWholeFile = bWhole;
    if (!pWidget) return;
    pWidget->RangesChanged();
    // Going back from the whole file, the byte that was on top may lie outside the box and its
    // further runs; the view then starts at row 0.
    int64_t nRow = RowOfOffset(nTopByte);
    pWidget->SetTopRow(nRow >= 0 ? nRow : 0);
}

int64_t CHexPane::GetShownOffset() const
{
    if (!m_pDetails || m_bWholeFile) return 0;
    return m_pDetails->GetBytesOffset();
}

int64_t CHexPane::GetShownSize() const
{
    if (!m_pDetails) return 0;
    const int64_t nFile = m_pDetails->GetFileSize();
    if (m_bWholeFile) return nFile;
    // What the file holds of the run.
    const int64_t nOffset = m_pDetails->GetBytesOffset();
    // A run of 300 bytes at offset 900 in a file of 1000 shows 100; one starting at or past the
    // end shows none.
    return nOffset >= nFile ? 0 : std::min(m_pDetails->GetBytesSize(), nFile - nOffset);
}

void CHexPane::SetHighlight(int64_t nOffset, int64_t nSize)
{
    m_nHighlightOffset = nOffset;
    m_nHighlightSize = std::max<int64_t>(0, nSize);
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return;
    // With nothing highlighted, or a field outside the shown bytes, the view stays where it is;
    // GetCaption then reports a field that is not shown.
    int64_t nRow = m_nHighlightSize ? RowOfOffset(nOffset) : -1;
    if (nRow >= 0) pWidget->EnsureRowVisible(nRow);
    pWidget->viewport()->update();
}

BOOL CHexPane::ShowOffset(int64_t nOffset)
{
    if (!m_pDetails || nOffset < 0 || nOffset >= m_pDetails->GetFileSize()) return FALSE;
    // Further runs count as shown too, so the switch happens when neither they nor the main run
    // hold the byte. It must precede SetHighlight, which scrolls by the rows then shown.
    if (RowOfOffset(nOffset) < 0) ShowWholeFile(TRUE);
    SetHighlight(nOffset, 1);
    return TRUE;
}

CHexLayout CHexPane::GetLayout() const
{
    CHexPaneWidget* pWidget = Widget();
    // A layout of 0 bytes has 0 rows, so callers need no separate case for a pane without details
    // or widget.
    if (!pWidget || !m_pDetails) return CHexLayout(0, 0, CSize(8, 16));
    CHexLayout fitting =
        CHexLayout::Fitting(GetShownOffset(), GetShownSize(), pWidget->CharSize(), pWidget->viewport()->width());
    // With further runs the layout is rebuilt with a digit count shared by them all, so that the
    // hex and text columns line up down the pane.
    if (GetMoreCount() == 0) return fitting;
    return CHexLayout(fitting.GetBase(), fitting.GetCount(), pWidget->CharSize(), fitting.GetBytesPerRow(), OffsetDigits());
}

size_t CHexPane::GetMoreCount() const
{
    // The whole file holds the entries where they lie, marked there.
    return m_pDetails && !m_bWholeFile ? m_pDetails->GetMoreBytes().size() : 0;
}

int CHexPane::OffsetDigits() const
{
    int nDigits = 8;
    auto Fit = [&nDigits](int64_t nBase, int64_t nCount) {
        // The character size has no influence on the digit count, so a fixed one will do. One run
        // reaching offset 0x123456789 makes all of them use 9 digits.
        nDigits = std::max(nDigits, CHexLayout(nBase, nCount, CSize(8, 16)).GetOffsetDigits());
    };
    // Works from the offsets and not from GetLayout, which calls this method when there are
    // further runs and would recurse without end.
    Fit(GetShownOffset(), GetShownSize());
    for (size_t k = 0; k < GetMoreCount(); ++k) Fit(m_pDetails->GetMoreBytes()[k].nOffset, m_pDetails->GetMoreBytes()[k].nSize);
    return nDigits;
}

CHexLayout CHexPane::GetMoreLayout(size_t k) const
{
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget || k >= GetMoreCount()) return CHexLayout(0, 0, CSize(8, 16));
    const BYTE_RUN& run = m_pDetails->GetMoreBytes()[k];
    // Takes the main run's bytes per row, so a further run never has a different row width from
    // the bytes above it.
    return CHexLayout(run.nOffset, run.nSize, pWidget->CharSize(), GetLayout().GetBytesPerRow(), OffsetDigits());
}

int64_t CHexPane::GetMoreCaptionRow(size_t k) const
{
    // With 4 main rows and a first run of 2 rows, caption 0 is row 4, its bytes are rows 5 and 6,
    // and caption 1 is row 7. The sum trusts k to be below GetMoreCount.
    int64_t nRow = GetLayout().GetRowCount();
    for (size_t i = 0; i < k; ++i) nRow += 1 + GetMoreLayout(i).GetRowCount();
    return nRow;
}

int64_t CHexPane::GetRowCount() const
{
    const size_t n = GetMoreCount();
    // The last run's caption row, plus 1 for the caption itself, plus its byte rows. The test of n
    // keeps n - 1 from wrapping round at 0.
    return n ? GetMoreCaptionRow(n - 1) + 1 + GetMoreLayout(n - 1).GetRowCount() : GetLayout().GetRowCount();
}

int64_t CHexPane::OffsetOfRow(int64_t nRow) const
{
    const CHexLayout layout = GetLayout();
    if (nRow < layout.GetRowCount()) return GetShownOffset() + nRow * layout.GetBytesPerRow();
    // A run's caption stands for its first row.
    for (size_t k = GetMoreCount(); k-- > 0;) {
        // Runs are tried from last to first, so the first caption found at or before the row
        // belongs to the run that holds it.
        const int64_t nCaption = GetMoreCaptionRow(k);
        if (nRow >= nCaption)
            return m_pDetails->GetMoreBytes()[k].nOffset + std::max<int64_t>(0, nRow - nCaption - 1) * layout.GetBytesPerRow();
    }
    return GetShownOffset();
}

int64_t CHexPane::RowOfOffset(int64_t nOffset) const
{
    // The main run is tried first, so a byte that also lies in a further run maps to its main row.
    int64_t nRow = GetLayout().RowOf(nOffset);
    if (nRow >= 0) return nRow;
    for (size_t k = 0; k < GetMoreCount(); ++k) {
        int64_t n = GetMoreLayout(k).RowOf(nOffset);
        // The 1 steps over the run's caption row.
        if (n >= 0) return GetMoreCaptionRow(k) + 1 + n;
    }
    return -1;
}

int64_t CHexPane::GetTopRow() const
{
    CHexPaneWidget* pWidget = Widget();
    return pWidget ? pWidget->GetTopRow() : 0;
}

CRect CHexPane::GetRowsRect() const
{
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return CRect();
    QWidget* pView = pWidget->viewport();
    // In viewport coordinates, without the horizontal scroll position.
    return CRect(0, pWidget->CaptionHeight(), pView->width(), pView->height());
}

CString CHexPane::GetCaption() const
{
    CString str;
    if (!m_pDetails) return CString("在数据浏览条中单击一个节点，这里显示它的字节");
    const int64_t nShown = GetShownSize(), nSize = m_pDetails->GetSize();
    // Tested first, so this message replaces the usual caption while the chosen field cannot be
    // seen.
    if (m_nHighlightSize > 0 && RowOfOffset(m_nHighlightOffset) < 0) {
        str.Format("所选字段（偏移 0x%" PRIX64 "，%" PRId64 " 字节）不在显示的字节中", (uint64_t)m_nHighlightOffset,
                   m_nHighlightSize);
    } else if (m_bWholeFile && m_pDetails->GetSampleNumber()) {
        // A sample number of 0 counts as no sample, here as in PaintRow.
        str.Format("整个文件：共 %" PRId64 " 字节；样本 %" PRIu64 " 在偏移 0x%" PRIX64 " 处（蓝色），它来自的表项为绿色",
                   nShown, m_pDetails->GetSampleNumber(), (uint64_t)m_pDetails->GetOffset());
    } else if (m_bWholeFile) {
        str.Format("整个文件：共 %" PRId64 " 字节；节点在偏移 0x%" PRIX64 " 处", nShown, (uint64_t)m_pDetails->GetOffset());
    } else if (m_pDetails->GetSampleNumber()) {
        str.Format("样本 %" PRIu64 " 的字节：偏移 0x%" PRIX64 " 起共 %" PRId64 " 字节（蓝色）；其下是它来自的表项（绿色）",
                   m_pDetails->GetSampleNumber(), (uint64_t)m_pDetails->GetBytesOffset(), nShown);
    } else if (m_pDetails->ShowsItemBytes()) {
        str.Format("项目的字节：偏移 0x%" PRIX64 " 起共 %" PRId64 " 字节", (uint64_t)m_pDetails->GetBytesOffset(), nShown);
    } else if (nShown == nSize) {
        // Reached for a box shown on its own; when the bytes shown differ in number from its size,
        // the branch below gives both counts.
        str.Format("共 %" PRId64 " 字节，头部 %" PRId64 " 字节", nSize, m_pDetails->GetHeaderSize());
    } else {
        str.Format("文件中有 %" PRId64 " 字节，节点共 %" PRId64 " 字节，头部 %" PRId64 " 字节", nShown, nSize,
                   m_pDetails->GetHeaderSize());
    }
    return str;
}
