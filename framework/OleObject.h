// SPDX-License-Identifier: Apache-2.0
// COleEmbeddedObject: the object inside a container item, the part that an
// object type of the registry makes. It keeps its saved data, shows it in an
// editor widget (in place over a view, or in its own window), offers verbs and
// the menus merged into the container's menu bar while it is active in place,
// and takes the commands of those menus through its message map.
#pragma once
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/OleTypes.h"
#include "framework/Resources.h"
#include "framework/String.h"

class CDC;

// One verb of an object: its menu text and the standard verb it carries out
// (OLEIVERB_SHOW: edit in place, OLEIVERB_OPEN: edit in its own window).
struct COleVerb {
    CString m_strName;
    LONG m_nAction;
};

class COleEmbeddedObject : public CCmdTarget {
    DECLARE_DYNAMIC(COleEmbeddedObject)
public:
    COleEmbeddedObject();
    ~COleEmbeddedObject() override;

    // Verb 0 is the primary verb.
    virtual std::vector<COleVerb> GetVerbs() const;
    // The type's registered status unless the object knows better.
    virtual DWORD GetMiscStatus(DVASPECT nAspect) const;

    // The editor over the saved data, a child widget of pParent (null: a
    // top-level window). One at a time: the window that shows it owns it.
    virtual QWidget* CreateEditor(QWidget* pParent) = 0;
    QWidget* GetEditor() const { return m_pEditor.data(); }
    // The window that showed the editor is going.
    void ReleaseEditor() { m_pEditor = nullptr; }

    // The editor differs from the saved data.
    virtual BOOL IsDirty() const = 0;
    // Editor to saved data.
    virtual void SaveEditor() = 0;
    // Saved data back into the editor.
    virtual void RevertEditor() = 0;

    // The saved data as bytes (conversion to another type reads it); SetData
    // answers FALSE for bytes this type cannot take.
    virtual std::string GetData() const = 0;
    virtual BOOL SetData(const std::string& data) = 0;

    // The pop-up menus merged into the container's in-place menu bar: the
    // edit group goes at its first separator, the object group at its second.
    virtual void GetInPlaceMenus(std::vector<AFX_MENU_ITEM>& rEditGroup,
                                 std::vector<AFX_MENU_ITEM>& rObjectGroup) const;

    // Draws what the object shows (the editor's text while it is open) into rc,
    // for printing.
    virtual void Draw(CDC* pDC, const CRect& rc) const = 0;

    // Filled in by the registry when it makes the object.
    CString m_strClassID;
    CString m_strTypeName;
    DWORD m_dwMiscStatus = 0;

protected:
    QPointer<QWidget> m_pEditor;   // owned by the window that shows it
};
