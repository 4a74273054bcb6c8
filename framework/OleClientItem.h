// SPDX-License-Identifier: Apache-2.0
// COleClientItem: one embedded object in a container document. The item owns
// its object and the window that shows it, and moves through the states
//   emptyState (no object) → loadedState (saved data only) →
//   openState (edited in its own window) or activeState (its window in place
//   over a view) → activeUIState (in place with its menus merged into the
//   frame's menu bar, accelerators 6 and the focus).
// Edits reach the item's saved data when the object's window goes (Close with
// OLECLOSE_SAVEIFDIRTY, Deactivate, HIDE, the view closing); Close with
// OLECLOSE_NOSAVE drops them.
#pragma once
#include <memory>

#include "framework/Geometry.h"
#include "framework/OleDocItem.h"
#include "framework/OleTypes.h"
#include "framework/String.h"

class CArchive;
class CFrameWnd;
class CMenu;
class CView;
class CWnd;
class COleEmbeddedObject;
class COleItemWnd;

class COleClientItem : public CDocItem {
    DECLARE_DYNAMIC(COleClientItem)
public:
    // With a document the item joins its list at once.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;

    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // A new object of the registered type pszClassID; FALSE when the type is
    // unknown, its object cannot be made, or the item has an object already.
    BOOL CreateNewItem(const char* pszClassID);
    // The object becomes one of type pszClassID holding the same data; FALSE
    // (and the object unchanged) when that type cannot take it.
    BOOL ConvertTo(const char* pszClassID);
    COleEmbeddedObject* GetEmbeddedObject() const { return m_pObject.get(); }
    CString GetClassID() const;
    CString GetUserTypeName() const;
    UINT GetType() const { return m_pObject ? OT_EMBEDDED : OT_UNKNOWN; }

    UINT GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    BOOL IsOpen() const { return m_nItemState == openState; }

    // A verb of the object (0, 1, ...) or a standard one: OLEIVERB_SHOW and
    // OLEIVERB_UIACTIVATE edit in place in pView (its own window when there is
    // no view), OLEIVERB_INPLACEACTIVATE shows it in place without its menus,
    // OLEIVERB_OPEN opens its own window, OLEIVERB_HIDE takes its window
    // away. lpMsg, the message that caused it, is not needed here.
    BOOL DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg = nullptr);
    // Back to loadedState, keeping (OLECLOSE_SAVEIFDIRTY) or dropping
    // (OLECLOSE_NOSAVE) the edits of its window.
    void Close(DWORD dwCloseOption = OLECLOSE_SAVEIFDIRTY);
    // Ends in-place activation (menus first), keeping the edits.
    void Deactivate();
    // Takes the object's menus, accelerators and focus away; it stays in place.
    void DeactivateUI();
    // Moves the in-place window to lpPosRect (null: OnGetItemPosition);
    // lpClipRect is the view's own business here. FALSE when not in place.
    BOOL SetItemRects(const CRect* lpPosRect = nullptr, const CRect* lpClipRect = nullptr);
    CWnd* GetInPlaceWindow() const;
    // The view it is active in place in, or null.
    CView* GetActiveView() const { return IsInPlaceActive() ? m_pView : nullptr; }
    // The object's miscellaneous status for nAspect into *pdwStatus; FALSE
    // (and *pdwStatus untouched) without an object.
    BOOL GetMiscStatus(DVASPECT nAspect, DWORD* pdwStatus) const;
    // Closes without saving and frees the object: emptyState.
    void Release(DWORD dwCloseOption = OLECLOSE_NOSAVE);
    // Releases the item, removes it from its document and, with bAutoDelete, deletes it.
    void Delete(BOOL bAutoDelete = TRUE);

    // Whether the clipboard holds an object this layer can embed or link.
    static BOOL CanPaste();
    static BOOL CanPasteLink();

    // The items keep their object in memory: no archive here writes, and no
    // document of the program hands its archive to its items.
    void Serialize(CArchive& ar) override;

    // While the object is active in place with its menus, their commands go to it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Hooks. The base OnChange marks the document modified when data changed.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    // The object has just become active in place (state activeState).
    virtual void OnActivate();
    // The object's menus are to go: the base removes them and returns the focus
    // to the view (state activeState afterwards).
    virtual void OnDeactivateUI(BOOL bUndoable);
    // The object asks to move to rectPos: the base moves it; TRUE when done.
    virtual BOOL OnChangeItemPosition(const CRect& rectPos);
    // Where the object is in its view: m_rectPosition here.
    virtual void OnGetItemPosition(CRect& rPosition);

    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
    CRect m_rectPosition{10, 10, 310, 210};   // view client coordinates

    // Internal: the item's window was destroyed from outside.
    void OnItemWindowDestroyed(COleItemWnd* pWnd);

protected:
    void SetState(UINT nState);
    BOOL ActivateInPlace(CView* pView, BOOL bUIActivate);
    BOOL OpenWindow();
    void CloseWindow();   // saves, then the window goes
    void SaveIfDirty();
    void DestroyItemWindow();
    void InstallUI();
    void RemoveUI();
    CFrameWnd* GetUIFrame() const;

    std::unique_ptr<COleEmbeddedObject> m_pObject;
    UINT m_nItemState = emptyState;
    CView* m_pView = nullptr;           // while in place
    COleItemWnd* m_pItemWnd = nullptr;  // in place or open; deletes itself
    // The in-place menus: the frame they went to, the merged menu bar, and for
    // a frame that is no document window what it showed before.
    HWND m_hUIFrame = nullptr;
    std::unique_ptr<CMenu> m_pMenuMerged;
    CMenu* m_pMenuBefore = nullptr;
    UINT m_nAccelBefore = 0;
};
