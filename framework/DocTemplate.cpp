// SPDX-License-Identifier: Apache-2.0
#include "framework/DocTemplate.h"

#include <algorithm>

#include "framework/Cursor.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/MsgBox.h"
#include "framework/View.h"

// Turns a resource id and three runtime classes into an open document with its window. Opening
// runs in a fixed order: the document is made and listed, a frame is loaded with a context naming
// it, the document is filled, and the frame gets its initial update. When a step fails, what the
// earlier ones made is taken down again. m_docList and each document's m_pDocTemplate point at one
// another, so AddDocument and RemoveDocument change both.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass), m_nIDResource(nIDResource)
{
    m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate()
{
    // Documents still listed are not deleted here; they only lose a back pointer that would
    // otherwise dangle.
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList)) pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // A string that could not be loaded in the constructor is tried again on each call while it is
    // empty.
    if (m_strDocStrings.IsEmpty()) const_cast<CString&>(m_strDocStrings).LoadString(m_nIDResource);
    // The enum value is the field number: from "A\nB\nC", docName (1) takes "B".
    return AfxExtractSubString(rString, m_strDocStrings.GetString(), (int)index, '\n');
}

void CDocTemplate::SetContainerInfo(UINT nIDOleInPlaceContainer) { m_nIDContainerResource = nIDOleInPlaceContainer; }

CMenu* CDocTemplate::GetSharedMenu()
{
    if (!m_pMenuShared) {
        auto p = std::make_unique<CMenu>();
        // A failed load is not kept, so the next call tries again. On success the template owns
        // the menu and callers only borrow it.
        if (!p->LoadMenu(m_nIDResource)) return nullptr;
        m_pMenuShared = std::move(p);
    }
    return m_pMenuShared.get();
}

CMenu* CDocTemplate::GetInPlaceMenu()
{
    if (!m_pMenuInPlace && m_nIDContainerResource) {
        auto p = std::make_unique<CMenu>();
        if (!p->LoadMenu(m_nIDContainerResource)) return nullptr;
        m_pMenuInPlace = std::move(p);
    }
    return m_pMenuInPlace.get();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass) return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    CDocument* pDoc = DYNAMIC_DOWNCAST(CDocument, pObject);
    if (!pDoc) {
        // An object of another class gives a null pDoc, and nothing else holds pObject by then.
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass) return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document not in the list does no harm here. The back pointer is cleared only if it still
    // names this template, so one that has joined another keeps it.
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Walks a copy, since a document that closes may leave m_docList and invalidate the iteration.
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList)) pDoc->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty()) strDocName = "无标题";
    CString strTitle;
    // With a count of 0 and the name "MyTess" this gives "MyTess1". The count rises only after
    // OnNewDocument succeeds, so a failed try leaves its number free.
    strTitle.Format("%s%u", strDocName.GetString(), m_nUntitledCount + 1);
    pDocument->SetTitle(strTitle.GetString());
}

void CDocTemplate::DiscardFrame(CFrameWnd* pFrame, CDocument* pDoc)
{
    // The frame's views take the document with the last of them; a document
    // without views is still here afterwards and goes by hand.
    pFrame->DestroyWindow();
    // pDoc may already be deleted, so it is only compared by address until it is found in the
    // list.
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end()) delete pDoc;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) {
        AfxMessageBox("无法创建空文档。", MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Not deleted with its frame while the frame is still being made.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // Put back before any later step, because DiscardFrame counts on the document going with its
    // last view.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        AfxMessageBox("无法创建空文档。", MB_ICONEXCLAMATION);
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            DiscardFrame(pFrame, pDocument);
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            DiscardFrame(pFrame, pDocument);
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last, so the views' first update finds the document already filled.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
