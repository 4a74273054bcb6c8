// SPDX-License-Identifier: Apache-2.0
// CDocTemplate / CMultiDocTemplate: a resource id joined with a document,
// a frame and a view class; makes documents and their windows.
#pragma once
#include <memory>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/String.h"
#include "framework/WndTypes.h"

class CDocument;
class CFrameWnd;
class CMenu;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document string (string nIDResource, '\n' separated).
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // The in-place container resources (menu and accelerators nID).
    void SetContainerInfo(UINT nIDOleInPlaceContainer);
    UINT GetContainerInfo() const { return m_nIDContainerResource; }
    UINT GetResourceID() const { return m_nIDResource; }
    // The menu that the main frame shows while a window of this type is active.
    CMenu* GetSharedMenu();
    CMenu* GetInPlaceMenu();

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // nullptr: a new document titled from the document name ("MyTess1", ...);
    // a path: that file opened. Null on failure, leaving no document or window.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    void CloseAllDocuments(BOOL bEndSession);

    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    // Destroys a frame whose document failed to start, and the document with it.
    void DiscardFrame(CFrameWnd* pFrame, CDocument* pDoc);
    UINT m_nIDResource;
    UINT m_nIDContainerResource = 0;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docList;
    std::unique_ptr<CMenu> m_pMenuShared;
    std::unique_ptr<CMenu> m_pMenuInPlace;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                      const CRuntimeClass* pViewClass);
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;
    UINT m_nUntitledCount = 0;
};
