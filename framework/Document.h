// SPDX-License-Identifier: Apache-2.0
// CDocument: the data of one opened file and the views that show it.
#pragma once
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/String.h"
#include "framework/WndTypes.h"

class CArchive;
class CDocTemplate;
class CException;
class CFrameWnd;
class CView;

// An iterator over a list: null at the end.
struct __POSITION;
typedef __POSITION* POSITION;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also names the document after the file and, with bAddToMRU, puts it on
    // the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return (int)m_viewList.size(); }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the frames of this document (":1", ":2") when it has several.
    void UpdateFrameCounts();

    // Life cycle
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // Opens the file read-only and loads it through Serialize with a loading
    // archive. Any framework exception (or an allocation failure) fails the
    // open with the standard message, a CUserException (the user cancelled)
    // without one; nothing of the load is kept.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // The save hook. This base writes nothing to disk: it gives Serialize a
    // storing archive without a file and clears the modified flag. A document
    // that really saves overrides it.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes every frame showing the document, then deletes it (m_bAutoDelete).
    virtual void OnCloseDocument();
    // The failed-open (or failed-save) message; none for a CUserException.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving);
    // Asks to save a modified document; FALSE when the user cancels.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    BOOL IsOnlyFrame(CFrameWnd* pFrame) const;
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
    BOOL m_bClosing = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The standard failed-open text of the framework (line one of its message).
extern const char* const AFX_TEXT_FAILED_TO_OPEN_DOC;
