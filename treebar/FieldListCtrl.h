// SPDX-License-Identifier: Apache-2.0
// CFieldListCtrl: the upper pane of the box details bar, a list of two
// columns, 名称 and 值: the lines about the box, then its fields. When the
// chosen row changes (a click, the arrow keys) the parent hears
// LVN_ITEMCHANGED and reads the row with GetSelectedRow; a row double-clicked
// or Enter on it, NM_DBLCLK or NM_RETURN. A row that stands for table entries
// not shown is set in italics.
#pragma once
#include <vector>

#include "treebar/BoxDetails.h"
#include "framework/Notify.h"
#include "framework/Wnd.h"

constexpr UINT LVN_FIRST = 0u - 100;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;

class CFieldListWidget;

class CFieldListCtrl : public CWnd {
    DECLARE_DYNAMIC(CFieldListCtrl)
public:
    CFieldListCtrl();
    ~CFieldListCtrl() override;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    // Shows these rows, none chosen; the parent is not told.
    void SetRows(const std::vector<DETAIL_ROW>& rows);
    // The two columns' titles.
    void SetColumnTitles(const CString& strFirst, const CString& strSecond);
    int GetRowCount() const;
    // The chosen row, or -1.
    int GetSelectedRow() const;
    // Chooses row nRow (-1: none) as a click would, telling the parent.
    void SelectRow(int nRow);
    CString GetRowText(int nRow, int nColumn) const;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    // The client widget while the window exists, else null.
    CFieldListWidget* Widget() const;
};
