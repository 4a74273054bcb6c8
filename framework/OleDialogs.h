// SPDX-License-Identifier: Apache-2.0
// The container's dialogs: Insert Object (choose a registered type to create),
// Convert (choose the type the selected object becomes) and Links (the linked
// items of a document). They are Qt dialogs run through AfxExecDialog, so
// a test's CUiSeam answers them (RunDialog): the type list is the QListWidget
// named "afxOleTypeList", whose items carry the class id as Qt::UserRole data.
#pragma once
#include "framework/OleTypes.h"
#include "framework/String.h"

class COleClientItem;
class COleDocument;
class CView;
class CWnd;

class COleInsertDialog {
public:
    enum { DocObjectsOnly = 1 };   // DoModal's flags
    enum Selection { createNewItem = 0, insertFromFile = 1, linkToFile = 2 };

    // IOF_SELECTCREATENEW preselects creating a new object (the only way here).
    explicit COleInsertDialog(DWORD dwFlags = IOF_SELECTCREATENEW, CWnd* pParentWnd = nullptr);
    virtual ~COleInsertDialog();

    // Lists the registered types (only document objects with DocObjectsOnly),
    // the first one chosen; IDOK with a type chosen, else IDCANCEL.
    virtual int DoModal(DWORD dwFlags = 0);
    // Creates the chosen type's object into pNewItem; FALSE when it cannot be made.
    BOOL CreateItem(COleClientItem* pNewItem);
    const CString& GetClassID() const { return m_strClassID; }

    DWORD m_dwFlags;

protected:
    CWnd* m_pParentWnd;
    CString m_strClassID;
};

class COleConvertDialog {
public:
    explicit COleConvertDialog(COleClientItem* pItem, CWnd* pParentWnd = nullptr);
    virtual ~COleConvertDialog();
    // Lists the registered types, the item's own preselected; IDOK or IDCANCEL.
    virtual int DoModal();
    const CString& GetClassID() const { return m_strClassID; }

protected:
    COleClientItem* m_pItem;
    CWnd* m_pParentWnd;
    CString m_strClassID;
};

class COleLinksDialog {
public:
    COleLinksDialog(COleDocument* pDoc, CView* pView, CWnd* pParentWnd = nullptr);
    virtual ~COleLinksDialog();
    // Lists the document's linked items, or says that it has none.
    virtual int DoModal();
    // The lines the list showed.

protected:
    COleDocument* m_pDoc;
    CView* m_pView;
    CWnd* m_pParentWnd;
    int m_nLinks = 0;
};
