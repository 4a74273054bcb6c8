// SPDX-License-Identifier: Apache-2.0
#include "framework/TreeCtrlWidget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "framework/Accessible.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "framework/TreeCtrl.h"

namespace {
// Paints a tree control's rows and turns mouse, keyboard and label editing into calls on the
// control. The widget holds no items: it works in row numbers and asks the control's store what
// each row contains. The vertical scroll bar counts rows, the horizontal one pixels. Painting and
// hit testing rest on the same row height, indent and text width, so they must change together.
// Notifications run the owner's code, which may change the tree or detach the control, so m_pCtrl
// and the rows are looked at afresh after several of them.
QFont TreeFont(const CTreeCtrl* pCtrl)
{
    CFont* pFont = pCtrl && pCtrl->GetFont() ? pCtrl->GetFont() : GetStockFont(DEFAULT_GUI_FONT);
    return pFont->GetQFont();
}
}  // namespace

CTreeCtrlWidget::CTreeCtrlWidget(CTreeCtrl* pCtrl, QWidget* pParent) : QAbstractScrollArea(pParent), m_pCtrl(pCtrl)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and the hot row could not
    // follow the mouse.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole background itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AfxInstallAccessibility();
}

CTreeCtrlWidget::~CTreeCtrlWidget()
{
    // A control that has since been given another widget keeps its pointer to that one.
    if (m_pCtrl && m_pCtrl->m_pWidget == this) m_pCtrl->m_pWidget = nullptr;
}

DWORD CTreeCtrlWidget::Style() const { return m_pCtrl ? m_pCtrl->GetStyle() : 0; }

int CTreeCtrlWidget::RowHeight() const
{
    // Read from the font each time, so a new font counts at once. A font 13 pixels high gives 15,
    // raised to 16; one of 17 gives 19.
    return std::max(16, QFontMetrics(TreeFont(m_pCtrl)).height() + 2);
}

long long CTreeCtrlWidget::TopRow() const { return verticalScrollBar()->value(); }

// Only whole rows count: 100 pixels with 18-pixel rows make 5. At least one is reported, so paging
// moves even in a tiny window.
int CTreeCtrlWidget::PageRows() const { return std::max(1, viewport()->height() / RowHeight()); }

void CTreeCtrlWidget::RowsChanged()
{
    if (!m_pCtrl) return;
    long long nRows = m_pCtrl->m_items.RowCount();
    // The last top row is the one that puts the final item at the bottom: 100 rows with 20 to a
    // page scroll from 0 to 80. If all rows fit, the range is empty.
    long long nMax = std::max(0LL, nRows - PageRows());
    QScrollBar* pBar = verticalScrollBar();
    // Scroll bars take an int, so a larger row count is capped rather than turned negative by the
    // cast.
    pBar->setRange(0, (int)std::min<long long>(nMax, 0x7FFFFFFF));
    pBar->setPageStep(PageRows());
    if (nRows == 0) m_nMaxWidth = 0;
    viewport()->update();
}

void CTreeCtrlWidget::EnsureRowVisible(long long nRow)
{
    if (nRow < 0) return;
    // The range is brought up to date first, because setValue would cut a row number back to the
    // old maximum.
    RowsChanged();
    long long nTop = TopRow();
    int nPage = PageRows();
    // Scrolls no further than needed. With top row 10 and 5 rows to a page, row 17 makes 13 the
    // new top and so becomes the last full row; a row already in view moves nothing.
    if (nRow < nTop) verticalScrollBar()->setValue((int)nRow);
    else if (nRow >= nTop + nPage) verticalScrollBar()->setValue((int)(nRow - nPage + 1));
}

int CTreeCtrlWidget::TextLeft(const CTreeRow& row) const
{
    // TVS_LINESATROOT gives top-level items, whose depth is 0, a column of their own for lines and
    // buttons, which moves all text one indent to the right.
    int nLevel = row.nDepth + ((Style() & TVS_LINESATROOT) ? 1 : 0);
    return nLevel * INDENT + 3 - horizontalScrollBar()->value();
}

int CTreeCtrlWidget::TextWidth(const CString& str) const
{
    // The 4 extra pixels are the margins of 2 on either side that paintEvent leaves around the
    // text.
    return QFontMetrics(TreeFont(m_pCtrl)).horizontalAdvance(ToQString(str)) + 4;
}

long long CTreeCtrlWidget::RowAtPoint(QPoint pt) const
{
    // Negative heights need their own test: division rounds towards zero, so -5 / 18 would pick
    // the top row.
    if (!m_pCtrl || pt.y() < 0) return -1;
    long long nRow = TopRow() + pt.y() / RowHeight();
    return nRow < m_pCtrl->m_items.RowCount() ? nRow : -1;
}

// Tells which part of a row lies at viewport position x. It looks from the text outwards: label,
// then the space to its right, then the button column just left of the text, and otherwise the
// indent. Needs an attached control.
UINT CTreeCtrlWidget::HitPart(const CTreeRow& row, int x) const
{
    int nLeft = TextLeft(row);
    if (x >= nLeft) {
        int nRight = nLeft + TextWidth(m_pCtrl->m_items.RowText(row));
        return x < nRight ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
    }
    int nLevel = row.nDepth + ((Style() & TVS_LINESATROOT) ? 1 : 0);
    // The whole indent column counts as the button, not just the small box drawn in it. At level 1
    // it runs from 0 to INDENT, less the scroll offset.
    int nButtonLeft = (nLevel - 1) * INDENT - horizontalScrollBar()->value();
    if (nLevel >= 1 && (Style() & TVS_HASBUTTONS) && x >= nButtonLeft && x < nButtonLeft + INDENT &&
        m_pCtrl->m_items.RowHasChildren(row))
        return TVHT_ONITEMBUTTON;
    return TVHT_ONITEMINDENT;
}

void CTreeCtrlWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    QRect rcView = viewport()->rect();
    painter.fillRect(rcView, ToQColor(GetSysColor(COLOR_WINDOW)));
    if (!m_pCtrl) return;
    CTreeItemStore& items = m_pCtrl->m_items;
    const DWORD dwStyle = Style();
    const int rh = RowHeight();
    // A new row height changes how many rows fit, so the range is set again. The height is stored
    // first; RowsChanged asks for another paint, which then finds it unchanged and does not ask
    // again.
    if (rh != m_nLastRowHeight) {
        m_nLastRowHeight = rh;
        RowsChanged();
    }
    const int nRootOffset = (dwStyle & TVS_LINESATROOT) ? 1 : 0;
    const int nScrollX = horizontalScrollBar()->value();
    QFont font = TreeFont(m_pCtrl);
    QFont fontHot = font;
    fontHot.setUnderline(true);
    QPen penLine(ToQColor(GetSysColor(COLOR_BTNSHADOW)), 1, Qt::DotLine);
    // The label editor takes the focus from this widget, yet the tree still counts as focused
    // while it is in use.
    const bool bShowSel = hasFocus() || (dwStyle & TVS_SHOWSELALWAYS) || (m_pEdit && m_pEdit->hasFocus());
    int nWidest = m_nMaxWidth;
    long long nTop = TopRow();
    // Walks only the rows that fit, including one cut off at the bottom, so the cost follows the
    // window's height and not the number of items.
    for (int i = 0; i * rh < rcView.height(); ++i) {
        CTreeRow row;
        if (!items.RowAt(nTop + i, &row)) break;
        const int y = i * rh, yMid = y + rh / 2;
        const int nLevel = row.nDepth + nRootOffset;
        // Null for a child that has no node yet. Such a row is drawn as closed and not selected,
        // and painting makes no node for it.
        const CTreeNode* pMade = items.ChildIfMade(row.pParent, row.nIndex);
        const bool bExpanded = pMade && pMade->bExpanded;
        const bool bKids = items.RowHasChildren(row);
        const bool bLast = row.nIndex == items.ChildCount(row.pParent) - 1;
        // Gives the middle of a level's indent column, where its line and button are centred:
        // INDENT / 2 for level 1 when not scrolled.
        auto column = [&](int nLvl) { return (nLvl - 1) * INDENT + INDENT / 2 - nScrollX; };
        if (dwStyle & TVS_HASLINES) {
            painter.setPen(penLine);
            // Ancestors with siblings still to come carry on their line.
            int d = row.nDepth - 1;
            for (const CTreeNode* a = row.pParent; a && !items.IsRoot(a); a = a->pParent, --d) {
                // Without TVS_LINESATROOT, top-level ancestors have no column to draw a line in.
                if (d + nRootOffset < 1) continue;
                if (a->nIndex < items.ChildCount(a->pParent) - 1) {
                    int x = column(d + nRootOffset);
                    painter.drawLine(x, y, x, y + rh - 1);
                }
            }
            if (nLevel >= 1) {
                int x = column(nLevel);
                bool bFirstOfAll = nTop + i == 0;
                // The line joins the rows above and below, so it starts at mid-height only on the
                // very first row and stops at mid-height on the last sibling.
                painter.drawLine(x, bFirstOfAll ? yMid : y, x, bLast ? yMid : y + rh - 1);
                painter.drawLine(x, yMid, x + INDENT / 2, yMid);
            }
        }
        if ((dwStyle & TVS_HASBUTTONS) && bKids && nLevel >= 1) {
            int x = column(nLevel);
            QRect rcBox(x - 4, yMid - 4, 9, 9);
            painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
            painter.fillRect(rcBox, ToQColor(GetSysColor(COLOR_WINDOW)));
            painter.drawRect(rcBox.adjusted(0, 0, -1, -1));
            painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
            painter.drawLine(x - 2, yMid, x + 2, yMid);
            // The horizontal stroke alone is a minus; a closed item gets this second stroke,
            // making a plus.
            if (!bExpanded) painter.drawLine(x, yMid - 2, x, yMid + 2);
        }
        CString strText = items.RowText(row);
        int nLeft = TextLeft(row), nWidth = TextWidth(strText);
        // nLeft already has the scroll offset taken off. Adding it back makes the width
        // independent of how far the view is scrolled.
        nWidest = std::max(nWidest, nLeft + nScrollX + nWidth);
        QRect rcText(nLeft, y, nWidth, rh);
        // The item being edited is not highlighted, as the line edit lies over its label.
        bool bSelected = pMade && pMade == m_pCtrl->m_pCaret && pMade != m_pEditNode;
        bool bHot = (dwStyle & TVS_TRACKSELECT) && nTop + i == m_nHotRow;
        COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
        if (bSelected && bShowSel) {
            painter.fillRect(rcText, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
            crText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (bHot) {
            // The selection colour wins over the hot colour, and both over a colour of the row's
            // own, for which 0xFFFFFFFF means none.
            crText = RGB(0, 0, 255);
        } else if (COLORREF crRow = items.RowTextColor(row); crRow != 0xFFFFFFFF) {
            crText = crRow;
        }
        painter.setFont(bHot ? fontHot : font);
        painter.setPen(ToQColor(crText));
        painter.drawText(rcText.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ToQString(strText));
        if (bSelected && hasFocus()) {
            painter.setPen(QPen(ToQColor(crText), 1, Qt::DotLine));
            painter.drawRect(rcText.adjusted(0, 0, -1, -1));
        }
    }
    if (nWidest != m_nMaxWidth) {
        // The widest row seen so far sets the horizontal range.
        m_nMaxWidth = nWidest;
        // nWidest never falls below the stored width, so this runs only when a wider row turns up,
        // and the painting it may cause soon settles.
        horizontalScrollBar()->setRange(0, std::max(0, m_nMaxWidth - rcView.width()));
        horizontalScrollBar()->setPageStep(rcView.width());
    }
}

void CTreeCtrlWidget::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    RowsChanged();
    // paintEvent sets this range only when the widest row grows, so a change in the window's width
    // has to be handled here.
    horizontalScrollBar()->setRange(0, std::max(0, m_nMaxWidth - viewport()->width()));
}

void CTreeCtrlWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_pCtrl && e->button() == Qt::RightButton) {
        // The item under the mouse becomes the caret, then the owner hears of the click.
        long long nRow = RowAtPoint(e->position().toPoint());
        CTreeRow row;
        if (nRow >= 0 && m_pCtrl->m_items.RowAt(nRow, &row) && (HitPart(row, e->position().toPoint().x()) & TVHT_ONITEM))
            m_pCtrl->SelectNode(m_pCtrl->m_items.RowNode(row), TVC_BYMOUSE);
        // Sent even when no item was hit; the caret then stays where it was. SelectNode has
        // notified the owner by now, hence the second test of m_pCtrl.
        if (m_pCtrl) m_pCtrl->Notify(NM_RCLICK);
        return;
    }
    if (!m_pCtrl || e->button() != Qt::LeftButton) return;
    // The edit ends before the row is looked up, because its notification lets the owner change
    // the rows.
    if (m_pEdit) EndEdit(true);
    long long nRow = RowAtPoint(e->position().toPoint());
    CTreeRow row;
    if (nRow < 0 || !m_pCtrl->m_items.RowAt(nRow, &row)) return;
    UINT nPart = HitPart(row, e->position().toPoint().x());
    CTreeNode* pNode = m_pCtrl->m_items.RowNode(row);
    // A click on the button opens or closes the item without selecting it and without NM_CLICK.
    if (nPart & TVHT_ONITEMBUTTON) {
        m_pCtrl->ExpandNode(pNode, TVE_TOGGLE, TRUE);
        return;
    }
    if (nPart & TVHT_ONITEM) {
        m_pCtrl->SelectNode(pNode, TVC_BYMOUSE);
        m_pCtrl->Notify(NM_CLICK);
    }
}

void CTreeCtrlWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_pCtrl || e->button() != Qt::LeftButton) return;
    long long nRow = RowAtPoint(e->position().toPoint());
    CTreeRow row;
    UINT nPart = 0;
    // nPart stays 0 below the last row. The owner still gets NM_DBLCLK then, but nothing opens or
    // closes.
    if (nRow >= 0 && m_pCtrl->m_items.RowAt(nRow, &row)) nPart = HitPart(row, e->position().toPoint().x());
    // The item clicked on is the caret, as after the first click.
    if (nPart & TVHT_ONITEM) m_pCtrl->SelectNode(m_pCtrl->m_items.RowNode(row), TVC_BYMOUSE);
    // The owner (the control's own reflected handler first) may take it; a
    // zero result lets the item under the mouse open or close.
    LRESULT lResult = m_pCtrl->Notify(NM_DBLCLK);
    if (lResult != 0 || !m_pCtrl || !(nPart & (TVHT_ONITEM | TVHT_ONITEMBUTTON))) return;
    // The row is fetched again because the owner's handler may have removed or moved items.
    if (nRow < m_pCtrl->m_items.RowCount() && m_pCtrl->m_items.RowAt(nRow, &row))
        m_pCtrl->ExpandNode(m_pCtrl->m_items.RowNode(row), TVE_TOGGLE, TRUE);
}

void CTreeCtrlWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pCtrl || !(Style() & TVS_TRACKSELECT)) return;
    long long nRow = RowAtPoint(e->position().toPoint());
    CTreeRow row;
    // Only the label makes a row hot; over its indent or the space to the right no row is.
    if (nRow >= 0 && (!m_pCtrl->m_items.RowAt(nRow, &row) || !(HitPart(row, e->position().toPoint().x()) & TVHT_ONITEM)))
        nRow = -1;
    if (nRow != m_nHotRow) {
        m_nHotRow = nRow;
        viewport()->update();
    }
}

void CTreeCtrlWidget::leaveEvent(QEvent* e)
{
    if (m_nHotRow != -1) {
        m_nHotRow = -1;
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(e);
}

void CTreeCtrlWidget::MoveCaretToRow(long long nRow)
{
    CTreeItemStore& items = m_pCtrl->m_items;
    long long nRows = items.RowCount();
    if (nRows == 0) return;
    // Callers may pass a row outside the tree: with 10 rows, Page Down from row 7 by 5 asks for 12
    // and gets 9. The empty tree was turned away above, since clamp needs an upper bound not below
    // the lower.
    nRow = std::clamp(nRow, 0LL, nRows - 1);
    CTreeRow row;
    if (!items.RowAt(nRow, &row)) return;
    m_pCtrl->SelectNode(items.RowNode(row), TVC_BYKEYBOARD);
    EnsureRowVisible(nRow);
}

void CTreeCtrlWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_pCtrl) return;
    CTreeItemStore& items = m_pCtrl->m_items;
    CTreeNode* pCaret = m_pCtrl->m_pCaret;
    // Without a caret this is -1, so both Up and Down go to row 0.
    long long nRow = pCaret ? items.RowOf(pCaret) : -1;
    switch (e->key()) {
    case Qt::Key_Up: MoveCaretToRow(nRow < 0 ? 0 : nRow - 1); return;
    case Qt::Key_Down: MoveCaretToRow(nRow + 1); return;
    case Qt::Key_Home: MoveCaretToRow(0); return;
    case Qt::Key_End: MoveCaretToRow(items.RowCount() - 1); return;
    case Qt::Key_PageUp: MoveCaretToRow(std::max(0LL, nRow) - PageRows()); return;
    case Qt::Key_PageDown: MoveCaretToRow(std::max(0LL, nRow) + PageRows()); return;
    case Qt::Key_Left:
        if (!pCaret) return;
        // The first press closes an open item; on a closed one the caret goes to the parent,
        // unless the item is at the top level.
        if (pCaret->bExpanded) m_pCtrl->ExpandNode(pCaret, TVE_COLLAPSE, TRUE);
        else if (!items.IsRoot(pCaret->pParent)) MoveCaretToRow(items.RowOf(pCaret->pParent));
        return;
    case Qt::Key_Right:
        // An open item's first child is always the row right after it, so a second press of Right
        // steps to nRow + 1.
        if (!pCaret || items.ChildCount(pCaret) == 0) return;
        if (!pCaret->bExpanded) m_pCtrl->ExpandNode(pCaret, TVE_EXPAND, TRUE);
        else MoveCaretToRow(nRow + 1);
        return;
    case Qt::Key_Plus:
        if (pCaret) m_pCtrl->ExpandNode(pCaret, TVE_EXPAND, TRUE);
        return;
    case Qt::Key_Minus:
        if (pCaret) m_pCtrl->ExpandNode(pCaret, TVE_COLLAPSE, TRUE);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: m_pCtrl->Notify(NM_RETURN); return;
    // The menu key sends the same notification as a right click, so the owner can answer both with
    // one handler.
    case Qt::Key_Menu: m_pCtrl->Notify(NM_RCLICK); return;
    case Qt::Key_F2:
        if (Style() & TVS_EDITLABELS) BeginEdit();
        return;
    default: QAbstractScrollArea::keyPressEvent(e);
    }
}

void CTreeCtrlWidget::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // Whether the selection is highlighted can depend on the focus, so gaining it needs a repaint,
    // as losing it does.
    viewport()->update();
}

void CTreeCtrlWidget::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

void CTreeCtrlWidget::BeginEdit()
{
    CTreeNode* pNode = m_pCtrl ? m_pCtrl->m_pCaret : nullptr;
    if (!pNode || m_pEdit) return;
    long long nRow = m_pCtrl->m_items.RowOf(pNode);
    if (nRow < 0) return;
    EnsureRowVisible(nRow);
    NMTVDISPINFOA info{};
    info.item.mask = TVIF_TEXT | TVIF_PARAM;
    info.item.hItem = reinterpret_cast<HTREEITEM>(pNode);
    // The owner is given a copy of the text, so writing to the buffer does not change the label.
    std::string strText = pNode->strText.str();
    info.item.pszText = strText.data();
    info.item.lParam = pNode->lParam;
    // A nonzero answer refuses the edit, and the handler may also have detached the control.
    if (m_pCtrl->Notify(TVN_BEGINLABELEDITA, &info.hdr) != 0 || !m_pCtrl) return;
    CTreeRow row;
    if (!m_pCtrl->m_items.RowAt(nRow, &row)) return;
    m_pEditNode = pNode;
    QLineEdit* pEdit = new QLineEdit(ToQString(pNode->strText), viewport());
    pEdit->setFont(TreeFont(m_pCtrl));
    int rh = RowHeight();
    int nLeft = TextLeft(row);
    pEdit->setGeometry(nLeft, (int)(nRow - TopRow()) * rh, std::max(60, TextWidth(pNode->strText) + 20), rh);
    pEdit->selectAll();
    // The filter lets this widget see Enter, Escape and the loss of focus before the editor does.
    pEdit->installEventFilter(this);
    m_pEdit = pEdit;
    pEdit->show();
    pEdit->setFocus();
}

void CTreeCtrlWidget::EndEdit(bool bKeep)
{
    QLineEdit* pEdit = m_pEdit;
    CTreeNode* pNode = m_pEditNode;
    // Both members are cleared before anything else. Hiding the editor or moving the focus can
    // lead back here through eventFilter, and the inner call must find no edit left to end.
    m_pEdit = nullptr;
    m_pEditNode = nullptr;
    if (!pEdit) return;
    std::string strNew = pEdit->text().toUtf8().toStdString();
    pEdit->removeEventFilter(this);
    pEdit->hide();
    // The call may come from inside the editor's own event handling, so it can't be deleted on the
    // spot.
    pEdit->deleteLater();
    setFocus();
    if (!m_pCtrl || !pNode) return;
    NMTVDISPINFOA info{};
    info.item.mask = TVIF_TEXT | TVIF_PARAM;
    info.item.hItem = reinterpret_cast<HTREEITEM>(pNode);
    // A null text tells the owner that the edit was cancelled. Otherwise cchTextMax counts the
    // closing zero too: 4 for "abc".
    info.item.pszText = bKeep ? strNew.data() : nullptr;
    info.item.cchTextMax = (int)strNew.size() + 1;
    info.item.lParam = pNode->lParam;
    // Only the owner's TRUE keeps the new label.
    if (m_pCtrl->Notify(TVN_ENDLABELEDITA, &info.hdr) != 0 && bKeep && m_pCtrl)
        m_pCtrl->SetItemText(reinterpret_cast<HTREEITEM>(pNode), strNew.c_str());
    viewport()->update();
}

bool CTreeCtrlWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    if (pWatched == m_pEdit) {
        if (e->type() == QEvent::KeyPress) {
            int nKey = static_cast<QKeyEvent*>(e)->key();
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape) {
                EndEdit(nKey != Qt::Key_Escape);
                // The key is used up here, so the editor, already on its way out, does not act on
                // it as well.
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the editor, for instance by clicking elsewhere, offers the new text to the
            // owner just as Enter does. The event then goes on to the editor as usual.
            EndEdit(true);
        }
    }
    return QAbstractScrollArea::eventFilter(pWatched, e);
}
