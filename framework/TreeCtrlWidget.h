// SPDX-License-Identifier: Apache-2.0
// The Qt widget of a CTreeCtrl: paints the rows in view straight from the
// item store, and turns mouse and keys into the control's operations.
#pragma once
#include <QAbstractScrollArea>
#include <QPointer>

#include "framework/TreeItems.h"

class CTreeCtrl;
class QLineEdit;

class CTreeCtrlWidget : public QAbstractScrollArea {
public:
    CTreeCtrlWidget(CTreeCtrl* pCtrl, QWidget* pParent);
    ~CTreeCtrlWidget() override;

    int RowHeight() const;
    static constexpr int INDENT = 19;
    long long TopRow() const;
    int PageRows() const;
    // Scroll bars after the rows changed; repaint.
    void RowsChanged();
    void EnsureRowVisible(long long nRow);
    // The x where row's text starts (viewport coordinates).
    int TextLeft(const CTreeRow& row) const;
    int TextWidth(const CString& str) const;
    // The row under a viewport point, or -1.
    long long RowAtPoint(QPoint pt) const;
    // What part of the row a viewport x hits: TVHT_ flags.
    UINT HitPart(const CTreeRow& row, int x) const;
    void BeginEdit();
    void EndEdit(bool bKeep);
    void Detach() { m_pCtrl = nullptr; }
    CTreeCtrl* GetCtrl() const { return m_pCtrl; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;

private:
    void MoveCaretToRow(long long nRow);
    DWORD Style() const;

    CTreeCtrl* m_pCtrl;
    long long m_nHotRow = -1;
    int m_nMaxWidth = 0;
    int m_nLastRowHeight = 0;   // a new font changes the scroll range
    CTreeNode* m_pEditNode = nullptr;
    QPointer<QLineEdit> m_pEdit;
};
