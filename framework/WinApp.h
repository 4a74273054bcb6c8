// SPDX-License-Identifier: Apache-2.0
// CWinApp: the one application object. InitInstance builds the main window;
// Run is the message loop (QApplication::exec) with idle processing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/String.h"
#include "framework/WinThread.h"
#include "framework/WndTypes.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
class QPrinter;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A null name is taken from string 57344 when first needed.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // m_pMainWnd and m_pszAppName (valid after the first GetAppName or
    // InitApplication) are CWinThread's.
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    LPCTSTR GetAppName();

    // Settings: organisation pszRegistryKey, application m_pszAppName.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CRecentFileList* m_pRecentFileList = nullptr;
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Documents
    void AddDocTemplate(CDocTemplate* pTemplate);   // owned from then on
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templates; }
    // Opens the file (or activates the document that has it open); null on
    // failure. A null name makes a new document of the first template.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // OpenDocumentFile for each file in turn: each gets its own window, and one
    // that fails is reported as File Open reports it while the rest still open.
    void OpenDocumentFiles(const std::vector<CString>& arrFiles);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;
    // Filters the Open dialog offers after the template's and before all
    // files ("MP4 视频 (*.mp4 *.m4v)"), in order.
    std::vector<CString> m_arrOpenFilters;
    // Asks for a file name (a test's CUiSeam answers instead); FALSE when
    // cancelled. The dialog's title is string nIDSTitle, when not 0.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    BOOL Enable3dControls() { return TRUE; }   // controls look three-dimensional anyway

    // The printer that Print Setup chose and printing uses.
    QPrinter* GetPrinter();

    // Commands
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnOpenRecentFile(UINT nID);

protected:
    CString m_strAppName;
    CString m_strRegistryKey;
    std::vector<CDocTemplate*> m_templates;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<CRecentFileList> m_pRecentOwned;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
void AfxPostQuitMessage(int nExitCode);
// The program's entry: makes the QApplication, runs InitInstance and Run of
// the application object. The program's main() returns it.
int AfxWinMain(int argc, char** argv);
// The arguments ParseCommandLine reads, as bytes (AfxWinMain sets them from
// argv; without them, Qt's arguments). For tests.
void AfxSetCommandLine(const std::vector<std::string>& arrArgs);

// Starts the embedding layer (OleInit.h); FALSE when it cannot start.
BOOL AfxOleInit();
// Hosting of controls: there are none here, so it has nothing to set up.
void AfxEnableControlContainer(void* pCreator = nullptr);
