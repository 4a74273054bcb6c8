// SPDX-License-Identifier: Apache-2.0
#include "document/MyTesseryView.h"

#include <cstring>
#include <new>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/TypeText.h"
#include "document/BoxFilterDlg.h"
#include "document/BoxMap.h"
#include "framework/Accessible.h"
#include "framework/CmdUI.h"
#include "framework/Cursor.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/MsgBox.h"
#include "document/MyTesseryCntrItem.h"
#include "document/MyTesseryDoc.h"
#include "document/PictureChoiceSink.h"
#include "framework/WindowDC.h"
#include "framework/OleDialogs.h"
#include "framework/PrintInfo.h"
#include "framework/WinApp.h"
#include "res/resource.h"

// The view paints the document's box tree as a picture and turns mouse positions back into boxes.
// OnDraw and HitTest both take the document's m_pSelectedBox, or its root when that is null, with
// the same map kind, so a hit on the screen matches what was painted. A click changes the
// document's box selection, while a double click sends a path to the main window, which decides
// the picture. The remaining handlers print, insert embedded objects and keep an in-place object's
// focus, size and lifetime in step with the view.
IMPLEMENT_DYNCREATE(CMyTesseryView, CView)

BEGIN_MESSAGE_MAP(CMyTesseryView, CView)
    // WM_DESTROY, WM_SETFOCUS and WM_SIZE are the virtual handlers below.
    ON_COMMAND(ID_OLE_INSERT_NEW, OnInsertObject)
    ON_COMMAND(ID_CANCEL_EDIT_CNTR, OnCancelEditCntr)
    ON_COMMAND(ID_VIEW_ONLYONEBOX, OnViewOnlyOneBox)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ONLYONEBOX, OnUpdateViewOnlyOneBox)
    ON_COMMAND(ID_SET_ONLYBOXTYPE, OnSetOnlyBoxType)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CMyTesseryView::CMyTesseryView() = default;

CMyTesseryView::~CMyTesseryView()
{
    // Deleting null does nothing, so a view where no type was entered needs no test.
    delete[] m_pszOnlyBoxType;
}

CMyTesseryDoc* CMyTesseryView::GetDocument() const
{
    // The cast is unchecked: the view must be attached to no other class of document. Null stays
    // null.
    return static_cast<CMyTesseryDoc*>(m_pDocument);
}

BOOL CMyTesseryView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

BOOL CMyTesseryView::IsSelected(const CObject* pDocItem) const
{
    // Only addresses are compared, so the item behind m_pSelection is not touched here.
    return pDocItem == m_pSelection;
}

void CMyTesseryView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_pSelection = nullptr;
    EnableToolTips(TRUE);
    // A document object of the document shows itself in the new view.
    CMyTesseryDoc* pDoc = GetDocument();
    // Only the first item is looked at. With no items pItem is null, the downcast gives null and
    // nothing is shown.
    POSITION pos = pDoc ? pDoc->GetStartPosition() : nullptr;
    CDocItem* pItem = pos ? pDoc->GetNextItem(pos) : nullptr;
    if (COleDocObjectItem* pDocObject = DYNAMIC_DOWNCAST(COleDocObjectItem, pItem))
        pDocObject->DoVerb(OLEIVERB_SHOW, this);
}

void CMyTesseryView::DrawPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                                 bool bSkipInvisible, bool bByteMap)
{
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = bSkipInvisible;
    options.eKind = bByteMap ? EBoxMapKind::Bytes : EBoxMapKind::Nested;
    DrawBoxPicture(pDC, nBoxCount, pBox, rcArea, options);
}

BOOL CMyTesseryView::IsByteMapSet()
{
    CWinApp* pApp = AfxGetApp();
    // A setting that was never written reads as 0, so the nested picture is the default, as it is
    // without an application object.
    return pApp && pApp->GetProfileInt("Settings", "ByteMap", 0) != 0;
}

void CMyTesseryView::SetByteMap(BOOL bByteMap)
{
    if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt("Settings", "ByteMap", bByteMap ? 1 : 0);
}

void CMyTesseryView::OnDraw(CDC* pDC)
{
    CMyTesseryDoc* pDoc = GetDocument();
    if (!pDoc) return;
    // The client rectangle of the window that owns the surface; a printer's
    // page has no window, so it is the printable page.
    CRect rcArea;
    if (CWnd* pWnd = pDC->GetWindow())
        pWnd->GetClientRect(&rcArea);
    else
        rcArea = pDC->GetSurfaceRect();
    // Both pointers are null for a document without a tree; the null box is then passed on to the
    // naming and the drawing.
    const CBox* pBox = pDoc->m_pSelectedBox ? pDoc->m_pSelectedBox : pDoc->m_pRoot;
    // Only a paint onto this view's own window renames it; printing leaves the name as it is.
    if (pDC->GetWindow() == this) NameForScreenReaders(pBox);
    // The fourth option is off while printing, so a printed page gets the complete drawing.
    DrawPicture(pDC, pDoc->GetBoxCount(), pBox, rcArea, !pDC->IsPrinting(), IsByteMapSet() != FALSE);
}

void CMyTesseryView::NameForScreenReaders(const CBox* pBox)
{
    // The picture, named after the box it shows.
    AfxSetAccessibleRole(this, EAccessRole::Graphic);
    CString strName("结构图");
    CString strDescription;
    if (pBox) {
        strName += "：";
        strName += CString(FormatTypeText(pBox->GetTypeBytes(), (size_t)pBox->GetTypeLength()));
        // The root has no parent and gets an empty description, which also clears the path left by
        // a box shown earlier.
        if (pBox->GetParent()) strDescription = CString("路径 ") + CString(pBox->GetPath());
    }
    AfxSetAccessibleName(this, strName, strDescription);
}

BOXMAP_HIT CMyTesseryView::HitTest(CPoint point) const
{
    CMyTesseryDoc* pDoc = GetDocument();
    // Measuring needs a window. The callers take a result without pBox as a miss.
    if (!pDoc || !m_hWnd) return BOXMAP_HIT();
    const CBox* pBox = pDoc->m_pSelectedBox ? pDoc->m_pSelectedBox : pDoc->m_pRoot;
    CRect rcArea;
    GetClientRect(&rcArea);
    // Labels are measured with the font the paint draws with.
    CClientDC dc(const_cast<CMyTesseryView*>(this));
    return HitTestBoxMap(&dc, pBox, rcArea, point, IsByteMapSet() ? EBoxMapKind::Bytes : EBoxMapKind::Nested);
}

INT_PTR CMyTesseryView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    BOXMAP_HIT hit = HitTest(point);
    // By the framework's convention -1 means that there is no tool under the point, so no tip
    // shows.
    if (!hit.pBox) return -1;
    pTI->rect = hit.rcHold;
    // A hit proves that there is a document, since HitTest finds nothing without one; hence
    // GetDocument() is not tested again.
    pTI->strText = DescribeBoxTip(hit, GetDocument()->m_pRoot ? GetDocument()->m_pRoot->GetSize64() : 0);
    return 1;
}

void CMyTesseryView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CView::OnLButtonDown(nFlags, point);
    CMyTesseryDoc* pDoc = GetDocument();
    BOXMAP_HIT hit = HitTest(point);
    // A miss leaves the earlier selection alone, while a hit on the root, which has no parent,
    // clears it.
    if (!pDoc || !hit.pBox) return;
    // The file itself is no box: the tree bar's item "root" stands for it.
    pDoc->SetBoxSelection(hit.pBox->GetParent() ? MakeBoxRef(pDoc->GetTree(), hit.pBox) : nullptr);
}

void CMyTesseryView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CView::OnLButtonDblClk(nFlags, point);
    BOXMAP_HIT hit = HitTest(point);
    if (!hit.pBox) return;
    // The specified double-click path: the path text to the main window,
    // which looks it up in the active document and makes it the picture.
    CString strPath(hit.pBox->GetParent() ? hit.pBox->GetPath().c_str() : "");
    // This is a cast across to an unrelated base: a main window that does not implement the sink,
    // or none at all, gives null and the path is dropped.
    if (CPictureChoiceSink* pSink = dynamic_cast<CPictureChoiceSink*>(AfxGetMainWnd()))
        pSink->OnPictureBoxChosen(strPath);
}

BOOL CMyTesseryView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // A cancelled or failed print setup ends here, before embedded document objects are asked to
    // prepare.
    if (!DoPreparePrinting(pInfo)) return FALSE;
    return COleDocObjectItem::OnPreparePrinting(this, pInfo, TRUE);
}

void CMyTesseryView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CMyTesseryView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Ordinary pages go through the base class, which calls OnDraw; pages that belong to a
    // document object are printed by that object.
    if (!pInfo->m_bDocObject) CView::OnPrint(pDC, pInfo);
    else COleDocObjectItem::OnPrint(this, pInfo, TRUE);
}

void CMyTesseryView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CMyTesseryView::OnViewOnlyOneBox()
{
    m_bOnlyOneBox = !m_bOnlyOneBox;
    // RDW_UPDATENOW repaints before the call returns instead of waiting for the next paint
    // message.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMyTesseryView::OnUpdateViewOnlyOneBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bOnlyOneBox ? 1 : 0);
    // Until a type has been entered the menu item keeps its own text; afterwards it shows the
    // stored bytes, converted back from code page 936.
    if (m_pszOnlyBoxType) pCmdUI->SetText(FromCodePage936(m_pszOnlyBoxType).GetString());
}

void CMyTesseryView::OnSetOnlyBoxType()
{
    CBoxFilterDlg* pDlg = new CBoxFilterDlg;
    pDlg->DoModal();   // the text is taken whichever way the dialog ended
    // The first 4 bytes of the text in code page 936: the cut may fall inside
    // a Chinese character.
    std::string strBytes = ToCodePage936(pDlg->m_strBoxType).substr(0, 4);
    // Five zeroed bytes keep the text terminated for any length from 0 to 4. For example, "a中文" is
    // 1 + 2 + 2 = 5 bytes, so "a", "中" and the first byte of "文" are kept, followed by the zero.
    // An empty text gives an empty string, not null.
    char* pszType = new char[5];
    std::memset(pszType, 0, 5);
    std::memcpy(pszType, strBytes.data(), strBytes.size());
    // The old text is freed only once the new buffer is filled, so a failed allocation leaves it
    // in place.
    delete[] m_pszOnlyBoxType;
    m_pszOnlyBoxType = pszType;
    delete pDlg;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMyTesseryView::OnInsertObject()
{
    COleInsertDialog dlg(IOF_SELECTCREATENEW, nullptr);
    if (dlg.DoModal(COleInsertDialog::DocObjectsOnly) != IDOK) return;
    BeginWaitCursor();
    // Declared outside the try block so that the handlers can delete an item that was only partly
    // set up; null means there is nothing to delete.
    CMyTesseryCntrItem* pItem = nullptr;
    try {
        CMyTesseryDoc* pDoc = GetDocument();
        pItem = new CMyTesseryCntrItem(pDoc);
        // A failed creation is turned into an exception so that it shares the cleanup and the
        // message below.
        if (!dlg.CreateItem(pItem)) AfxThrowMemoryException();
        pItem->DoVerb(OLEIVERB_SHOW, this);
        // Set only after the object was created and shown, so a failure in either step keeps the
        // earlier selection.
        m_pSelection = pItem;
        pDoc->UpdateAllViews(nullptr);
    } catch (CException* e) {
        if (pItem) pItem->Delete();
        AfxMessageBox(IDP_FAILED_TO_CREATE, MB_OK, 0);
        e->Delete();
    } catch (const std::bad_alloc&) {
        // An allocation that fails counts as the framework's memory exception.
        if (pItem) pItem->Delete();
        AfxMessageBox(IDP_FAILED_TO_CREATE, MB_OK, 0);
    }
    // Both handlers fall through to here, which pairs with BeginWaitCursor.
    EndWaitCursor();
}

void CMyTesseryView::OnCancelEditCntr()
{
    // Escape ends in-place editing and keeps what was typed.
    if (COleClientItem* pActiveItem = GetDocument()->GetInPlaceActiveItem(this))
        pActiveItem->Close(OLECLOSE_SAVEIFDIRTY);
}

void CMyTesseryView::OnSetFocus(CWnd* pOldWnd)
{
    COleClientItem* pActiveItem = GetDocument() ? GetDocument()->GetInPlaceActiveItem(this) : nullptr;
    // Only an object that is active with its user interface takes the focus over. In any other
    // state, or without an in-place window, the view keeps the focus itself.
    if (pActiveItem && pActiveItem->GetItemState() == COleClientItem::activeUIState) {
        if (CWnd* pWnd = pActiveItem->GetInPlaceWindow()) {
            pWnd->SetFocus();
            return;
        }
    }
    CView::OnSetFocus(pOldWnd);
}

void CMyTesseryView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The in-place window does not follow the view by itself, so it is placed again after each
    // resize.
    if (COleClientItem* pActiveItem = GetDocument() ? GetDocument()->GetInPlaceActiveItem(this) : nullptr)
        pActiveItem->SetItemRects();
}

void CMyTesseryView::OnDestroy()
{
    CView::OnDestroy();
    // The object goes before the view does.
    COleClientItem* pActiveItem = GetDocument() ? GetDocument()->GetInPlaceActiveItem(this) : nullptr;
    // An object that is active in another view of the same document must stay active, hence the
    // comparison with this view.
    if (pActiveItem && pActiveItem->GetActiveView() == this) pActiveItem->Deactivate();
}
