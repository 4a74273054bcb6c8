// SPDX-License-Identifier: Apache-2.0
#include "treebar/HexPane.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cinttypes>

#include "treebar/BoxDetails.h"
#include "treebar/CopyKey.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/QtConvert.h"

IMPLEMENT_DYNAMIC(CHexPane, CWnd)

// The pane's Qt widget: scrolls by rows and paints those in view. It finds
// its pane through the framework, so it outlives it safely.
class CHexPaneWidget : public QAbstractScrollArea {
public:
    explicit CHexPaneWidget(QWidget* pParent) : QAbstractScrollArea(pParent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
    }
    CHexPane* Pane() const { return dynamic_cast<CHexPane*>(CWnd::FromWidget(this)); }

    QFont PaneFont() const { return GetStockFont(ANSI_FIXED_FONT)->GetQFont(); }
    CSize CharSize() const
    {
        QFontMetrics fm(PaneFont());
        return CSize(std::max(1, fm.horizontalAdvance(QLatin1Char('0'))), std::max(1, fm.height()));
    }
    // The caption strip above the rows.
    int CaptionHeight() const { return QFontMetrics(GetStockFont(DEFAULT_GUI_FONT)->GetQFont()).height() + 6; }
    int PageRows() const { return std::max(1, (viewport()->height() - CaptionHeight()) / CharSize().cy); }

    // Scroll ranges after the bytes or the size changed.
    void RangesChanged()
    {
        CHexPane* pPane = Pane();
        if (!pPane) return;
        CHexLayout layout = pPane->GetLayout();
        verticalScrollBar()->setRange(0, (int)std::max<int64_t>(0, pPane->GetRowCount() - PageRows()));
        verticalScrollBar()->setPageStep(PageRows());
        int nWidth = pPane->GetRowCount() > 0 ? layout.GetRowWidth() : 0;
        horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
        viewport()->update();
    }
    void EnsureRowVisible(int64_t nRow)
    {
        int nTop = verticalScrollBar()->value();
        if (nRow < nTop) verticalScrollBar()->setValue((int)nRow);
        else if (nRow >= nTop + PageRows()) verticalScrollBar()->setValue((int)(nRow - PageRows() + 1));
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
        QAbstractScrollArea::keyPressEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        RangesChanged();
    }
    void paintEvent(QPaintEvent* e) override;

private:
    void PaintRow(QPainter& p, const CHexPane* pPane, const CHexLayout& layout, const std::vector<unsigned char>& bytes,
                  int64_t nRow, int nTop);
    void PaintCaptionRow(QPainter& p, const CString& strCaption, int nTop, int nWidth);
};

void CHexPaneWidget::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const CRect rcView(0, 0, viewport()->width(), viewport()->height());
    p.fillRect(ToQRect(rcView), ToQColor(GetSysColor(COLOR_WINDOW)));
    const CHexPane* pPane = Pane();
    if (!pPane) return;

    CRect rcCaption(0, 0, rcView.right, CaptionHeight());
    p.fillRect(ToQRect(rcCaption), ToQColor(GetSysColor(COLOR_BTNFACE)));
    p.setFont(GetStockFont(DEFAULT_GUI_FONT)->GetQFont());
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    CRect rcText = rcCaption;
    rcText.left += CHexLayout::kMargin;
    p.drawText(ToQRect(rcText), Qt::AlignVCenter | Qt::AlignLeft, ToQString(pPane->GetCaption()));

    p.setClipRect(ToQRect(pPane->GetRowsRect()));
    p.translate(-horizontalScrollBar()->value(), 0);
    p.setFont(PaneFont());
    const int nRowHeight = CharSize().cy;
    const int64_t nRows = pPane->GetRowCount();
    int64_t nRow = verticalScrollBar()->value();
    const CHexLayout main = pPane->GetLayout();
    const std::vector<BYTE_RUN>& more = pPane->m_pDetails ? pPane->m_pDetails->GetMoreBytes() : std::vector<BYTE_RUN>();
    for (int nTop = rcCaption.bottom; nTop < rcView.bottom && nRow < nRows; nTop += nRowHeight, ++nRow) {
        if (nRow < main.GetRowCount()) {
            PaintRow(p, pPane, main, pPane->m_pDetails->GetBytes(), nRow, nTop);
            continue;
        }
        // A run of more bytes: its caption row, then its rows.
        for (size_t k = 0; k < more.size(); ++k) {
            int64_t nCaption = pPane->GetMoreCaptionRow(k);
            CHexLayout layout = pPane->GetMoreLayout(k);
            if (nRow == nCaption) {
                PaintCaptionRow(p, more[k].strCaption, nTop, std::max(main.GetRowWidth(), rcView.right + horizontalScrollBar()->value()));
                break;
            }
            if (nRow > nCaption && nRow <= nCaption + layout.GetRowCount()) {
                PaintRow(p, pPane, layout, more[k].bytes, nRow - nCaption - 1, nTop);
                break;
            }
        }
    }
}

void CHexPaneWidget::PaintCaptionRow(QPainter& p, const CString& strCaption, int nTop, int nWidth)
{
    const int nHeight = CharSize().cy;
    p.fillRect(ToQRect(CRect(0, nTop, nWidth, nTop + nHeight)), ToQColor(GetSysColor(COLOR_BTNFACE)));
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    p.drawText(ToQRect(CRect(CHexLayout::kMargin, nTop, nWidth, nTop + nHeight)), Qt::AlignLeft | Qt::AlignVCenter,
               ToQString(strCaption));
}

void CHexPaneWidget::PaintRow(QPainter& p, const CHexPane* pPane, const CHexLayout& layout,
                              const std::vector<unsigned char>& bytes, int64_t nRow, int nTop)
{
    const CBoxDetails* pDetails = pPane->m_pDetails;
    size_t nFirstByte = (size_t)nRow * (size_t)layout.GetBytesPerRow();
    int nBytes = (int)std::min<size_t>((size_t)layout.GetBytesPerRow(), bytes.size() - nFirstByte);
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
    DrawCells(layout.HexColumn(0), layout.HexText(bytes.data() + nFirstByte, nBytes));
    DrawCells(layout.TextColumn(0), CHexLayout::PrintText(bytes.data() + nFirstByte, nBytes));
}

CHexPane::CHexPane() = default;

CHexPane::~CHexPane() = default;

BOOL CHexPane::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CHexPane::CreateControlWidget(QWidget* pParentWidget) { return new CHexPaneWidget(pParentWidget); }

CHexPaneWidget* CHexPane::Widget() const { return dynamic_cast<CHexPaneWidget*>(GetClientWidget()); }

void CHexPane::OnDestroy()
{
    m_pDetails = nullptr;
    CWnd::OnDestroy();
}

void CHexPane::SetDetails(const CBoxDetails* pDetails)
{
    m_pDetails = pDetails && !pDetails->IsEmpty() ? pDetails : nullptr;
    m_nHighlightOffset = m_nHighlightSize = 0;
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return;
    pWidget->verticalScrollBar()->setValue(0);
    pWidget->horizontalScrollBar()->setValue(0);
    pWidget->RangesChanged();
}

void CHexPane::SetHighlight(int64_t nOffset, int64_t nSize)
{
    m_nHighlightOffset = nOffset;
    m_nHighlightSize = std::max<int64_t>(0, nSize);
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return;
    int64_t nRow = m_nHighlightSize ? RowOfOffset(nOffset) : -1;
    if (nRow >= 0) pWidget->EnsureRowVisible(nRow);
    pWidget->viewport()->update();
}

CHexLayout CHexPane::GetLayout() const
{
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget || !m_pDetails) return CHexLayout(0, 0, CSize(8, 16));
    CHexLayout fitting = CHexLayout::Fitting(m_pDetails->GetBytesOffset(), (int64_t)m_pDetails->GetBytes().size(),
                                             pWidget->CharSize(), pWidget->viewport()->width());
    return CHexLayout(fitting.GetBase(), fitting.GetCount(), pWidget->CharSize(), fitting.GetBytesPerRow(), OffsetDigits());
}

int CHexPane::OffsetDigits() const
{
    int nDigits = 8;
    if (!m_pDetails) return nDigits;
    auto Fit = [&nDigits](int64_t nBase, size_t nCount) {
        nDigits = std::max(nDigits, CHexLayout(nBase, (int64_t)nCount, CSize(8, 16)).GetOffsetDigits());
    };
    Fit(m_pDetails->GetBytesOffset(), m_pDetails->GetBytes().size());
    for (const BYTE_RUN& run : m_pDetails->GetMoreBytes()) Fit(run.nOffset, run.bytes.size());
    return nDigits;
}

CHexLayout CHexPane::GetMoreLayout(size_t k) const
{
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget || !m_pDetails || k >= m_pDetails->GetMoreBytes().size()) return CHexLayout(0, 0, CSize(8, 16));
    const BYTE_RUN& run = m_pDetails->GetMoreBytes()[k];
    return CHexLayout(run.nOffset, (int64_t)run.bytes.size(), pWidget->CharSize(), GetLayout().GetBytesPerRow(), OffsetDigits());
}

int64_t CHexPane::GetMoreCaptionRow(size_t k) const
{
    int64_t nRow = GetLayout().GetRowCount();
    for (size_t i = 0; i < k; ++i) nRow += 1 + GetMoreLayout(i).GetRowCount();
    return nRow;
}

int64_t CHexPane::GetRowCount() const
{
    size_t n = m_pDetails ? m_pDetails->GetMoreBytes().size() : 0;
    return n ? GetMoreCaptionRow(n - 1) + 1 + GetMoreLayout(n - 1).GetRowCount() : GetLayout().GetRowCount();
}

int64_t CHexPane::RowOfOffset(int64_t nOffset) const
{
    int64_t nRow = GetLayout().RowOf(nOffset);
    if (nRow >= 0 || !m_pDetails) return nRow;
    for (size_t k = 0; k < m_pDetails->GetMoreBytes().size(); ++k) {
        int64_t n = GetMoreLayout(k).RowOf(nOffset);
        if (n >= 0) return GetMoreCaptionRow(k) + 1 + n;
    }
    return -1;
}

int64_t CHexPane::GetTopRow() const
{
    CHexPaneWidget* pWidget = Widget();
    return pWidget ? pWidget->verticalScrollBar()->value() : 0;
}

CRect CHexPane::GetRowsRect() const
{
    CHexPaneWidget* pWidget = Widget();
    if (!pWidget) return CRect();
    QWidget* pView = pWidget->viewport();
    return CRect(0, pWidget->CaptionHeight(), pView->width(), pView->height());
}

CString CHexPane::GetCaption() const
{
    CString str;
    if (!m_pDetails) return CString("在数据浏览条中单击一个节点，这里显示它的字节");
    int64_t nShown = (int64_t)m_pDetails->GetBytes().size(), nSize = m_pDetails->GetSize();
    if (m_nHighlightSize > 0 && RowOfOffset(m_nHighlightOffset) < 0) {
        str.Format("所选字段（偏移 0x%" PRIX64 "，%" PRId64 " 字节）不在显示的字节中", (uint64_t)m_nHighlightOffset,
                   m_nHighlightSize);
    } else if (m_pDetails->GetSampleNumber()) {
        str.Format("样本 %" PRIu64 " 的字节：偏移 0x%" PRIX64 " 起显示 %" PRId64 " 字节，共 %" PRId64
                   " 字节（蓝色）；其下是它来自的表项（绿色）",
                   m_pDetails->GetSampleNumber(), (uint64_t)m_pDetails->GetBytesOffset(), nShown, nSize);
    } else if (m_pDetails->ShowsItemBytes()) {
        str.Format("项目的字节：偏移 0x%" PRIX64 " 起显示 %" PRId64 " 字节", (uint64_t)m_pDetails->GetBytesOffset(), nShown);
    } else if (nShown == nSize) {
        str.Format("共 %" PRId64 " 字节，头部 %" PRId64 " 字节", nSize, m_pDetails->GetHeaderSize());
    } else {
        str.Format("显示前 %" PRId64 " 字节，共 %" PRId64 " 字节，头部 %" PRId64 " 字节", nShown, nSize,
                   m_pDetails->GetHeaderSize());
    }
    return str;
}
