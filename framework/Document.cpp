// SPDX-License-Identifier: Apache-2.0
#include "framework/Document.h"

#include <algorithm>
#include <new>
#include <unistd.h>

#include "framework/Archive.h"
#include "framework/Cursor.h"
#include "framework/DocTemplate.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/FrameWnd.h"
#include "framework/MsgBox.h"
#include "framework/View.h"
#include "framework/WinApp.h"

// Ties one document's data to the views and frames that show it, and runs its opening, saving and
// closing. Saving passes from DoFileSave or the save-as handler through DoSave to OnSaveDocument;
// loading and saving both reach Serialize with an archive. The view list is the shared state from
// which updating, frame numbering and closing work. The modified flag decides whether SaveModified
// asks the user before anything closes.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

const char* const AFX_TEXT_FAILED_TO_OPEN_DOC = "无法打开文档。";

CDocument::CDocument() = default;

// The views are not deleted here. Their back pointers are cleared so that a view outliving the
// document holds null instead of a dangling pointer.
CDocument::~CDocument()
{
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
    for (CView* pView : m_viewList) pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            pFrame->OnUpdateFrameTitle(TRUE);
            if (CFrameWnd* pTop = pFrame->GetParentFrame()) pTop->DelayUpdateFrameTitle();
        }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    // The path is made absolute first, so the title and the recent-file entry come from the same
    // form: "docs/../a.txt" opened in /home/u is kept as "/home/u/a.txt" and titled "a.txt".
    m_strPathName = AfxFullPath(lpszPathName);
    SetTitle(AfxFileNamePart(m_strPathName.GetString()).GetString());
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(m_strPathName.GetString());
}

void CDocument::AddView(CView* pView)
{
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // The last view gone: so is the document.
    if (m_viewList.empty() && m_bAutoDelete && !m_bClosing) {
        // OnCloseDocument may delete this object, so no member may be touched after it. The
        // m_bClosing test above keeps this branch out while OnCloseDocument itself is destroying
        // the frames.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A POSITION is a one-based index cast to a pointer, which leaves null free to mean the end.
    // With two views the walk goes 1, 2, null.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>((uintptr_t)1);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    size_t n = (size_t) reinterpret_cast<uintptr_t>(rPosition);
    if (n == 0 || n > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* pView = m_viewList[n - 1];
    rPosition = n < m_viewList.size() ? reinterpret_cast<POSITION>((uintptr_t)(n + 1)) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Iterates over a copy, because an OnUpdate that adds or removes a view would invalidate
    // iterators into m_viewList.
    for (CView* pView : std::vector<CView*>(m_viewList))
        if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameCounts()
{
    // Collects each frame once, however many views it holds, and passes over views that have no
    // window yet or no longer have one.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame && pView->m_hWnd)
            if (std::find(frames.begin(), frames.end(), pFrame) == frames.end()) frames.push_back(pFrame);
    int n = 1;
    for (CFrameWnd* pFrame : frames) {
        // Two frames get 1 and 2; a lone frame gets 0, which also takes back a number left from
        // when there were more.
        pFrame->m_nWindow = frames.size() > 1 ? n++ : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE);
        return FALSE;
    }
    // Reached only once the file is open, so a missing or unreadable file leaves the present
    // contents untouched.
    DeleteContents();
    SetModifiedFlag(TRUE);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = this;
    try {
        CWaitCursor wait;
        // A file of no bytes is loaded too: the document decides what that means.
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        file.Close();
        // Serialize may have filled the document part way before it threw, so the partial data is
        // dropped before the user sees the message.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Close();
        DeleteContents();
        // An allocation failure from the C++ library is no CException, so one is made here to
        // supply the reason text. It lives on the stack and must not get Delete().
        CMemoryException e;
        ReportSaveLoadException(lpszPathName, &e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The path argument is unused here; a failure is reported under the document's current path, and
// the modified flag is then left as it was.
BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    CArchive ar(nullptr, CArchive::store);
    ar.m_pDocument = this;
    try {
        Serialize(ar);
    } catch (CException* e) {
        ReportSaveLoadException(m_strPathName.GetString(), e, TRUE);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving)
{
    // The user cancelled, or was told already.
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;
    CString strText(bSaving ? "无法保存文档。" : AFX_TEXT_FAILED_TO_OPEN_DOC);
    if (lpszPathName && *lpszPathName) {
        strText += "\n";
        strText += lpszPathName;
    }
    CString strReason;
    if (e && e->GetErrorMessage(strReason) && !strReason.IsEmpty()) {
        strText += "\n";
        strText += strReason;
    }
    AfxMessageBox(strText.GetString(), MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing) return;
    // Destroying the frames leads back into RemoveView, which would otherwise start a second
    // close, and delete the document, when the last view goes.
    m_bClosing = TRUE;
    BOOL bAutoDelete = m_bAutoDelete;
    // Destroying the frames destroys the views, which leave the list.
    for (;;) {
        CFrameWnd* pFrame = nullptr;
        // The search starts afresh on each round because DestroyWindow changes the list. Views
        // without a parent frame are passed over.
        for (CView* pView : m_viewList)
            if ((pFrame = pView->GetParentFrame()) != nullptr) break;
        if (!pFrame) break;
        size_t nBefore = m_viewList.size();
        pFrame->DestroyWindow();
        // If no view left the list, the same frame would be found again without end, so the loop
        // gives up.
        if (m_viewList.size() == nBefore) break;
    }
    DeleteContents();
    m_bClosing = FALSE;
    if (bAutoDelete) delete this;
}

// TRUE means the caller may go on closing: nothing was modified, the user declined to save, or the
// save succeeded. A failed save, or a file name prompt that was cancelled, gives FALSE just as
// Cancel does.
BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    strPrompt.Format("是否保存对 %s 的修改？", strName.GetString());
    switch (AfxMessageBox(strPrompt.GetString(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::IsOnlyFrame(CFrameWnd* pFrame) const
{
    for (CView* pView : m_viewList)
        if (pView->GetParentFrame() != pFrame) return FALSE;
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // Asks only when no other frame shows the document; otherwise it stays open elsewhere and
    // nothing can be lost yet.
    return IsOnlyFrame(pFrame) ? SaveModified() : TRUE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNew(lpszPathName);
    if (strNew.IsEmpty()) {
        // strSuggest goes into the prompt as the proposed name and is read back as the chosen one.
        // Without an application object there is nobody to ask, and the save fails.
        CString strSuggest = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!AfxGetApp() || !AfxGetApp()->DoPromptFileName(strSuggest, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
        strNew = strSuggest;
    }
    if (!OnSaveDocument(strNew.GetString())) return FALSE;
    // The document is renamed only when the save left a file of that name.
    if (bReplace && strNew != m_strPathName && ::access(strNew.GetString(), F_OK) == 0)
        SetPathName(strNew.GetString());
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }

void CDocument::OnFileClose()
{
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

// The document's own handlers come first; only a command they leave unhandled goes on to the
// template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
