// SPDX-License-Identifier: Apache-2.0
// CMyTesseryView: the box map of its document: a caption with the number of
// boxes, and the document's selected box (or the whole tree) as nested,
// labelled rectangles. Every paint lays the picture out again. Embedded
// objects are inserted and edited in place over the view; the picture never
// shows them.
#pragma once
#include <cstdint>

#include "document/BoxMapHitTest.h"
#include "framework/View.h"

class CBox;
class CCmdUI;
class CMyTesseryCntrItem;
class CMyTesseryDoc;
class CPrintInfo;

class CMyTesseryView : public CView {
    DECLARE_DYNCREATE(CMyTesseryView)
public:
    CMyTesseryView();
    ~CMyTesseryView() override;

    CMyTesseryDoc* GetDocument() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL IsSelected(const CObject* pDocItem) const override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The whole picture: the caption for nBoxCount, then pBox and its subtree
    // into rcArea (BoxMap.h), as the specified picture or as the byte map.
    // bSkipInvisible leaves out drawing that cannot show (a screen paint); the
    // pixels are the same either way.
    static void DrawPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                            bool bSkipInvisible = false, bool bByteMap = false);
    // Whether the views draw the byte map in place of the specified picture
    // (kept in the settings; the View menu switches it).
    static BOOL IsByteMapSet();
    static void SetByteMap(BOOL bByteMap);

    // The picture answers the mouse: what lies under a client point, as this
    // paint lays it out; a tip tells of it (type, path, offset, size, share
    // of the file); a click selects its box in the document (the tree bar
    // and the details bar show it); a double click makes it the picture, as
    // a double click in the tree bar does.
    BOXMAP_HIT HitTest(CPoint point) const;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    CMyTesseryCntrItem* m_pSelection = nullptr;   // the embedded item inserted last; not owned
    // Up to 4 bytes of code-page 936 text and a zero; owned; null until a type is entered.
    char* m_pszOnlyBoxType = nullptr;
    bool m_bOnlyOneBox = false;

protected:
    // Screen readers hear of the picture and the box it shows.
    void NameForScreenReaders(const CBox* pBox);
    void OnDestroy() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnInsertObject();
    void OnCancelEditCntr();
    void OnViewOnlyOneBox();
    void OnUpdateViewOnlyOneBox(CCmdUI* pCmdUI);
    void OnSetOnlyBoxType();
    DECLARE_MESSAGE_MAP()
};
