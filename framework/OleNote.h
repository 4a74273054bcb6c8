// SPDX-License-Identifier: Apache-2.0
// COleNoteObject: the program's own embeddable type "Tessery 便笺", a text
// note. It is a document object: active in place it fills the view with a
// plain-text editor and merges its menu "便笺(&N)" into the container's.
#pragma once
#include "framework/OleObject.h"
#include "framework/OleRegistry.h"

// Command ids of the note's own menu (routed to the active note).
constexpr UINT ID_OLE_NOTE_CLEAR = 0xE2A0;
constexpr UINT ID_OLE_NOTE_SELECT_ALL = 0xE2A1;

constexpr const char* AFX_OLE_NOTE_CLASSID = "Tessery.Note.1";
constexpr const char* AFX_OLE_NOTE_NAME = "Tessery 便笺";

class COleNoteObject : public COleEmbeddedObject {
    DECLARE_DYNAMIC(COleNoteObject)
public:
    QWidget* CreateEditor(QWidget* pParent) override;
    BOOL IsDirty() const override;
    void SaveEditor() override;
    void RevertEditor() override;
    std::string GetData() const override;
    BOOL SetData(const std::string& data) override;
    void GetInPlaceMenus(std::vector<AFX_MENU_ITEM>& rEditGroup,
                         std::vector<AFX_MENU_ITEM>& rObjectGroup) const override;
    void Draw(CDC* pDC, const CRect& rc) const override;

    // The saved text (UTF-8).
    const CString& GetText() const { return m_strText; }
    // The editor's text, or the saved text without an editor.
    CString GetShownText() const;

    void OnClear();
    void OnSelectAll();
    void OnUpdateNeedsEditor(CCmdUI* pCmdUI);

    // The registry entry of the type.
    static COleObjectType GetType();
    // The status-bar prompts of its commands, into the string table.
    static void RegisterPrompts();

protected:
    CString m_strText;
    DECLARE_MESSAGE_MAP()
};
