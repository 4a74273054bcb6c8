// SPDX-License-Identifier: Apache-2.0
#include "app/CompareFrame.h"

#include <string>

#include "app/CompareWnd.h"
#include "boxmodel/ScanFile.h"
#include "document/MyTesseryDoc.h"
#include "framework/MsgBox.h"
#include "framework/WinApp.h"
#include "res/resource.h"

namespace {

// Scans strPath into *pFile; false, and why in *pstrWhy, when it cannot.
bool Load(const CString& strPath, EScanRules eRules, COMPARE_FILE* pFile, std::string* pstrWhy)
{
    pFile->strPath = strPath;
    pFile->pFile = std::make_unique<CFileByteSource>();
    // The source stays open in pFile after the scan, because the comparison reads field values
    // from it.
    if (!pFile->pFile->Open(strPath.GetString(), pstrWhy, INT64_MAX)) return false;
    SCAN_RESULT scan = ScanFile(*pFile->pFile, eRules);
    switch (scan.eFailure) {
    // The only way to true; each failure below sets its reason and leaves the switch for the
    // return false.
    case EScanFailure::None: pFile->pTree = std::move(scan.pTree); return true;
    case EScanFailure::CannotRead: *pstrWhy = scan.strReadError; break;
    case EScanFailure::TooLarge:
        *pstrWhy = "文件太大：本程序自己的规则只读 2 GB 以内的文件，可改用 查看 → 按标准结构解析";
        break;
    case EScanFailure::ChangedWhileRead: *pstrWhy = "读取的时候文件被改动了"; break;
    case EScanFailure::Cancelled: *pstrWhy = "解析被取消了"; break;
    case EScanFailure::OutOfMemory: *pstrWhy = "内存不足"; break;
    }
    return false;
}

}  // namespace

// The frame owns the compare window from the start, before either has a window handle.
CCompareFrame::CCompareFrame(std::unique_ptr<CCompareWnd> pCompare) : m_pCompare(std::move(pCompare)) {}

CCompareFrame::~CCompareFrame() = default;

CCompareFrame* CCompareFrame::AskAndOpen(CMDIFrameWnd* pMainFrame)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return nullptr;
    CString strFirst, strSecond;
    // Cancelling the first prompt returns at once, so the second is not shown.
    if (!pApp->DoPromptFileName(strFirst, IDS_COMPARE_FIRST, 0, TRUE, nullptr)) return nullptr;
    if (!pApp->DoPromptFileName(strSecond, IDS_COMPARE_SECOND, 0, TRUE, nullptr)) return nullptr;
    return Open(pMainFrame, strFirst, strSecond);
}

CCompareFrame* CCompareFrame::Open(CMDIFrameWnd* pMainFrame, const CString& strFirst, const CString& strSecond)
{
    // Read once for both files, so that a difference comes from the files and not from two sets of
    // rules.
    EScanRules eRules = CMyTesseryDoc::IsStandardRulesSet() ? EScanRules::Standard : EScanRules::Own;
    COMPARE_FILE files[2];
    const CString* pNames[2] = {&strFirst, &strSecond};
    for (int i = 0; i < 2; ++i) {
        std::string strWhy;
        // The first file that fails ends the loop with one message; a first file already loaded is
        // released with the array.
        if (!Load(*pNames[i], eRules, &files[i], &strWhy)) {
            CString strMessage;
            strMessage.Format("无法比较“%s”：%s", pNames[i]->GetString(), strWhy.c_str());
            AfxMessageBox(strMessage.GetString(), MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    }
    auto pCompare = std::make_unique<CCompareWnd>(std::move(files[0]), std::move(files[1]));
    // Made with new and held by no smart pointer: the frame's lifetime follows its window.
    CCompareFrame* pFrame = new CCompareFrame(std::move(pCompare));
    CString strTitle;
    // Returns a pointer into the string passed, so that string must outlive the use. "/a/b.mp4"
    // gives "b.mp4"; a name without a slash comes back whole.
    auto name = [](const CString& str) {
        const char* psz = std::strrchr(str.GetString(), '/');
        return psz ? psz + 1 : str.GetString();
    };
    strTitle.Format("比较 %s 与 %s", name(strFirst), name(strSecond));
    // A failed creation deletes the frame.
    if (!pFrame->Create(nullptr, strTitle.GetString(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault,
                        pMainFrame))
        return nullptr;
    pFrame->SetWindowText(strTitle.GetString());
    pFrame->SetIconFromResource(IDR_MYTESSTYPE);   // a document window's icon, not the toolkit's
    // Two files side by side want the room: the window fills the area.
    CRect rcRoom;
    pMainFrame->GetMDIClient()->GetClientRect(&rcRoom);
    if (!rcRoom.IsRectEmpty()) pFrame->MoveWindow(rcRoom);
    // There is no document to pass, hence the null.
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    return pFrame;
}

BOOL CCompareFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // Runs while Open is still inside Create, which is why the constructor must already have been
    // given m_pCompare. AFX_IDW_PANE_FIRST is the ID by which a frame finds the pane that fills
    // its client area.
    return m_pCompare->Create(this, AFX_IDW_PANE_FIRST);
}
