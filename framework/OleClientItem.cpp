// SPDX-License-Identifier: Apache-2.0
#include "framework/OleClientItem.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "framework/Exceptions.h"
#include "framework/Menu.h"
#include "framework/OleDocument.h"
#include "framework/OleItemWnd.h"
#include "framework/OleObject.h"
#include "framework/OleRegistry.h"
#include "framework/View.h"

// Manages an embedded object inside a container document: its creation, its editing window and its
// activation state. States run from empty to loaded, then either open in a window of its own or
// active in a view, with the object's menus on top as UI active. DoVerb leads to ActivateInPlace
// or OpenWindow, and Deactivate and CloseWindow lead back to loaded. SetState reports changes
// through OnChange, which derived classes can override, so the code tests the state again after
// such calls.
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

CDocItem::~CDocItem()
{
    if (m_pDocument) m_pDocument->RemoveItem(this);
}

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc) pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // No hooks of a derived class run from here: it is gone already.
    RemoveUI();
    // The window goes before the object, because taking it down still releases the object's
    // editor.
    DestroyItemWindow();
    m_pObject.reset();
}

BOOL COleClientItem::CreateNewItem(const char* pszClassID)
{
    // An item holds one object for good: one that already has an object refuses a second.
    if (m_pObject || !pszClassID) return FALSE;
    COleEmbeddedObject* pObject = nullptr;
    try {
        pObject = COleTypeRegistry::CreateObject(pszClassID);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (!pObject) return FALSE;
    m_pObject.reset(pObject);
    m_nItemState = loadedState;
    return TRUE;
}

BOOL COleClientItem::ConvertTo(const char* pszClassID)
{
    if (!m_pObject || !pszClassID) return FALSE;
    if (m_pObject->m_strClassID == pszClassID) return TRUE;
    // Edits are saved first so that GetData below includes them. The old object is replaced only
    // once the new one has accepted the data, so on failure the item keeps what it had.
    Close(OLECLOSE_SAVEIFDIRTY);
    std::unique_ptr<COleEmbeddedObject> pNew;
    try {
        pNew.reset(COleTypeRegistry::CreateObject(pszClassID));
    } catch (CException* e) {
        e->Delete();
    }
    if (!pNew || !pNew->SetData(m_pObject->GetData())) return FALSE;
    m_pObject = std::move(pNew);
    OnChange(OLE_CHANGED, m_nDrawAspect);
    return TRUE;
}

CString COleClientItem::GetClassID() const { return m_pObject ? m_pObject->m_strClassID : CString(); }
CString COleClientItem::GetUserTypeName() const { return m_pObject ? m_pObject->m_strTypeName : CString(); }

void COleClientItem::SetState(UINT nState)
{
    if (m_nItemState == nState) return;
    m_nItemState = nState;
    OnChange(OLE_CHANGED_STATE, nState);
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView, LPMSG)
{
    if (!m_pObject) return FALSE;
    LONG nAction = nVerb;
    // Verbs from zero up are positions in the object's own list, and negative ones are standard
    // actions taken as they are. With two verbs listed, 1 selects the second and 2 returns FALSE.
    if (nVerb >= 0) {
        std::vector<COleVerb> verbs = m_pObject->GetVerbs();
        if ((size_t)nVerb >= verbs.size()) return FALSE;
        nAction = verbs[(size_t)nVerb].m_nAction;
    }
    if (!pView) pView = GetActiveView();
    switch (nAction) {
    // Showing falls back to a separate window when there is no view; the two in-place verbs fail
    // instead.
    case OLEIVERB_SHOW:
        return pView ? ActivateInPlace(pView, TRUE) : OpenWindow();
    case OLEIVERB_UIACTIVATE:
        return pView && ActivateInPlace(pView, TRUE);
    case OLEIVERB_INPLACEACTIVATE:
        return pView && ActivateInPlace(pView, FALSE);
    case OLEIVERB_OPEN:
        return OpenWindow();
    case OLEIVERB_HIDE:
        if (IsInPlaceActive()) Deactivate();
        else if (IsOpen()) CloseWindow();
        return TRUE;
    case OLEIVERB_DISCARDUNDOSTATE:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL COleClientItem::ActivateInPlace(CView* pView, BOOL bUIActivate)
{
    if (!pView->m_hWnd) return FALSE;
    // An item has a single window, so being active in another view or open separately has to end
    // first.
    if (IsInPlaceActive() && m_pView != pView) Deactivate();
    if (IsOpen()) CloseWindow();
    if (!IsInPlaceActive()) {
        // One object in place per view.
        if (m_pDocument)
            if (COleClientItem* pOther = m_pDocument->GetInPlaceActiveItem(pView); pOther && pOther != this)
                pOther->Deactivate();
        m_pView = pView;
        CRect rc;
        OnGetItemPosition(rc);
        COleItemWnd* pWnd = new COleItemWnd(this);
        // m_pItemWnd is still unset on failure, so only the editor and the view need undoing.
        if (!pWnd->CreateInPlace(pView, rc)) {   // the window deleted itself
            m_pObject->ReleaseEditor();
            m_pView = nullptr;
            return FALSE;
        }
        m_pItemWnd = pWnd;
        SetState(activeState);
        OnActivate();
    }
    // OnActivate and the state hook may have deactivated the item, so the state is checked again
    // here and before the focus is set. The return value likewise reports the state actually
    // reached.
    if (bUIActivate && m_nItemState == activeState) {
        InstallUI();
        SetState(activeUIState);
        if (m_pItemWnd && m_nItemState == activeUIState) m_pItemWnd->SetFocus();
    }
    return IsInPlaceActive();
}

BOOL COleClientItem::OpenWindow()
{
    if (IsInPlaceActive()) Deactivate();
    if (IsOpen()) {
        if (m_pItemWnd) m_pItemWnd->BringWindowToTop();
        return TRUE;
    }
    if (!m_pObject) return FALSE;
    CString strTitle = m_pObject->m_strTypeName;
    if (m_pDocument) strTitle += CString(" - ") + m_pDocument->GetTitle();
    COleItemWnd* pWnd = new COleItemWnd(this);
    if (!pWnd->CreateOpen(strTitle)) {
        m_pObject->ReleaseEditor();
        return FALSE;
    }
    m_pItemWnd = pWnd;
    SetState(openState);
    return TRUE;
}

// The order matters: saving needs the editor that DestroyItemWindow releases, and handing back the
// focus needs m_pView. Whether it was open is read before the state changes, as OLE_CLOSED is sent
// only for a separate window.
void COleClientItem::CloseWindow()
{
    SaveIfDirty();
    DestroyItemWindow();
    m_pView = nullptr;
    BOOL bWasOpen = IsOpen();
    SetState(loadedState);
    if (bWasOpen) OnChange(OLE_CLOSED, 0);
}

void COleClientItem::SaveIfDirty()
{
    if (!m_pObject || !m_pObject->IsDirty()) return;
    m_pObject->SaveEditor();
    OnChange(OLE_SAVED, 0);
}

void COleClientItem::DestroyItemWindow()
{
    COleItemWnd* pWnd = m_pItemWnd;
    if (!pWnd) return;
    // Both links are cut before the window is destroyed, so OnItemWindowDestroyed finds no match
    // and does not run the closing steps again.
    m_pItemWnd = nullptr;
    pWnd->m_pItem = nullptr;
    // The view gets the focus back from the object's window.
    BOOL bHadFocus = CWnd::GetFocus() == pWnd;
    if (m_pObject) m_pObject->ReleaseEditor();
    pWnd->DestroyWindow();   // it deletes itself
    if (bHadFocus && m_pView && m_pView->m_hWnd) m_pView->SetFocus();
}

// The opposite path to DestroyItemWindow: here the window is already going, so the item saves,
// releases the editor and returns to loaded without destroying anything.
void COleClientItem::OnItemWindowDestroyed(COleItemWnd* pWnd)
{
    if (pWnd != m_pItemWnd) return;
    // The window goes with its view or by itself: what was typed stays.
    SaveIfDirty();
    RemoveUI();
    m_pItemWnd = nullptr;
    if (m_pObject) m_pObject->ReleaseEditor();
    m_pView = nullptr;
    if (m_nItemState != emptyState) SetState(loadedState);
}

void COleClientItem::Close(DWORD dwCloseOption)
{
    if (!m_pObject) return;
    // Reverted before closing, since CloseWindow saves whatever is still dirty.
    if (dwCloseOption == OLECLOSE_NOSAVE) m_pObject->RevertEditor();
    if (IsInPlaceActive()) Deactivate();
    else if (IsOpen()) CloseWindow();
}

// Goes down in two steps: UI active to active, then active to loaded. The second test sees the
// state the first step left, so a hook that changed it is respected.
void COleClientItem::Deactivate()
{
    if (m_nItemState == activeUIState) DeactivateUI();
    if (m_nItemState == activeState) CloseWindow();
}

void COleClientItem::DeactivateUI()
{
    if (m_nItemState != activeUIState) return;
    OnDeactivateUI(FALSE);
    // A hook that left out the base still ends the object's menus.
    if (m_nItemState == activeUIState) {
        RemoveUI();
        SetState(activeState);
    }
}

void COleClientItem::OnDeactivateUI(BOOL)
{
    if (m_nItemState != activeUIState) return;
    RemoveUI();
    // The focus is noted before the state hook runs, then passed to the view, so typing no longer
    // goes to the object.
    BOOL bHadFocus = m_pItemWnd && CWnd::GetFocus() == m_pItemWnd;
    SetState(activeState);
    if (bHadFocus && m_pView && m_pView->m_hWnd) m_pView->SetFocus();
}

void COleClientItem::OnActivate() {}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD)
{
    // Changed or saved data marks the document modified; state changes and closing do not.
    if ((nCode == OLE_CHANGED || nCode == OLE_SAVED) && m_pDocument) m_pDocument->SetModifiedFlag();
}

BOOL COleClientItem::OnChangeItemPosition(const CRect& rectPos)
{
    // The position is kept even while inactive, for the next activation to use.
    m_rectPosition = rectPos;
    if (IsInPlaceActive()) return SetItemRects(&rectPos);
    return TRUE;
}

void COleClientItem::OnGetItemPosition(CRect& rPosition) { rPosition = m_rectPosition; }

BOOL COleClientItem::SetItemRects(const CRect* lpPosRect, const CRect*)
{
    if (!IsInPlaceActive() || !m_pItemWnd || !m_pItemWnd->m_hWnd) return FALSE;
    CRect rc;
    if (lpPosRect) rc = *lpPosRect;
    else OnGetItemPosition(rc);
    m_pItemWnd->MoveWindow(rc);
    return TRUE;
}

CWnd* COleClientItem::GetInPlaceWindow() const { return IsInPlaceActive() ? m_pItemWnd : nullptr; }

BOOL COleClientItem::GetMiscStatus(DVASPECT nAspect, DWORD* pdwStatus) const
{
    if (!m_pObject || !pdwStatus) return FALSE;
    *pdwStatus = m_pObject->GetMiscStatus(nAspect);
    return TRUE;
}

void COleClientItem::Release(DWORD dwCloseOption)
{
    Close(dwCloseOption);
    m_pObject.reset();
    // Set directly, so becoming empty sends no OLE_CHANGED_STATE.
    m_nItemState = emptyState;
}

// Discards unsaved edits. With bAutoDelete FALSE the C++ object remains for the caller to delete;
// otherwise the item must not be used after this call.
void COleClientItem::Delete(BOOL bAutoDelete)
{
    Release(OLECLOSE_NOSAVE);
    if (m_pDocument) m_pDocument->RemoveItem(this);
    if (bAutoDelete) delete this;
}

BOOL COleClientItem::CanPaste()
{
    const QMimeData* pData = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
    // Looks only at the formats offered; the data itself is not read.
    return pData && pData->hasFormat(AFX_OLE_FORMAT_EMBEDDED);
}

BOOL COleClientItem::CanPasteLink()
{
    const QMimeData* pData = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
    return pData && pData->hasFormat(AFX_OLE_FORMAT_LINKSOURCE);
}

void COleClientItem::Serialize(CArchive& ar) { CDocItem::Serialize(ar); }

BOOL COleClientItem::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // While its menus are up the object sees commands first, and the item gets those it leaves
    // unhandled.
    if (m_nItemState == activeUIState && m_pObject && m_pObject->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDocItem::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
