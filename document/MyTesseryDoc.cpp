// SPDX-License-Identifier: Apache-2.0
#include "document/MyTesseryDoc.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/Archive.h"
#include "boxmodel/Box.h"
#include "document/BoxDocObserver.h"
#include "framework/CmdUI.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "boxmodel/ScanProgress.h"
#include "framework/WinApp.h"
#include "framework/WorkProgress.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMyTesseryDoc, COleDocument)

namespace {
// A load that takes a while shows how far it has got; Escape stops it.
class CLoadProgress final : public CScanProgress {
public:
    bool OnScanProgress(int64_t nPos, int64_t nEnd) override { return m_work.Step(nPos, nEnd) != FALSE; }

private:
    CWorkProgress m_work{"正在解析文件… %d%%（按 Esc 取消）"};
};
}  // namespace

BEGIN_MESSAGE_MAP(CMyTesseryDoc, COleDocument)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSave)
    // The container commands of the Edit menu
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, COleDocument::OnUpdatePasteMenu)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_LINK, COleDocument::OnUpdatePasteLinkMenu)
    ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_CONVERT, COleDocument::OnUpdateObjectVerbMenu)
    ON_COMMAND(ID_OLE_EDIT_CONVERT, COleDocument::OnEditConvert)
    ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, COleDocument::OnUpdateEditLinksMenu)
    ON_COMMAND(ID_OLE_EDIT_LINKS, COleDocument::OnEditLinks)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, COleDocument::OnUpdateObjectVerbMenu)
END_MESSAGE_MAP()

CMyTesseryDoc::CMyTesseryDoc()
{
    EnableCompoundFile();
}

CMyTesseryDoc::~CMyTesseryDoc()
{
    // Closing: the observers hear that there is no tree, observing nothing
    // already. What they show of the tree they hold themselves.
    std::vector<CBoxDocObserver*> vecObservers;
    vecObservers.swap(m_vecObservers);
    for (CBoxDocObserver* pObserver : vecObservers) pObserver->m_pObserved = nullptr;
    for (CBoxDocObserver* pObserver : vecObservers) pObserver->OnTreeReplaced(nullptr);
}

BOOL CMyTesseryDoc::OnNewDocument()
{
    return COleDocument::OnNewDocument();
}

BOOL CMyTesseryDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return COleDocument::OnOpenDocument(lpszPathName);
}

BOOL CMyTesseryDoc::SaveModified()
{
    return TRUE;
}

void CMyTesseryDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    // The viewed file is never written and the document has nothing else to store.
    pCmdUI->Enable(FALSE);
}

void CMyTesseryDoc::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) return;
    if (m_pTree) return;   // a second load keeps the first tree
    CFile* pFile = ar.GetFile();
    if (!pFile) return;
    m_eRulesAsked = GetRulesSet();
    SCAN_RESULT scan = ScanOpenFile(pFile, m_eRulesAsked);
    ReplaceTree(CBoxTreeRef(std::move(scan.pTree)), scan, pFile);
}

SCAN_RESULT CMyTesseryDoc::ScanOpenFile(CFile* pFile, EScanRules eRules)
{
    // How long a file the rules take is the scan's to say.
    if (!m_reader.Attach(pFile->m_hFile, nullptr, INT64_MAX))
        AfxThrowFileException(CFileException::invalidFile, pFile->GetFilePath().GetString());
    m_pFile = pFile;
    struct CDetach {
        CMyTesseryDoc* p;
        ~CDetach()
        {
            p->m_reader.Close();
            p->m_pFile = nullptr;   // the framework closes the file after the load
        }
    } detach{this};
    CLoadProgress progress;
    SCAN_OPTIONS options;
    options.pOwnSource = this;   // the own rules read through the document, the load's byte source
    options.nOpenedLength = pFile->GetLength();
    SCAN_RESULT scan = ScanFile(m_reader, eRules, &progress, options);
    switch (scan.eFailure) {
    case EScanFailure::None: break;
    case EScanFailure::TooLarge:
        AfxThrowFileException(CFileException::generic, pFile->GetFilePath().GetString(),
                              "文件太大：按本程序自己的规则最多只能打开 2147483647 字节（2 GiB 减 1 字节）的文件。"
                              "按标准结构解析（查看菜单）可以打开任意大小的文件");
    case EScanFailure::Cancelled: AfxThrowUserException();   // the user asked for it: no message
    case EScanFailure::CannotRead:
        AfxThrowFileException(CFileException::hardIO, pFile->GetFilePath().GetString(), scan.strReadError.c_str());
    case EScanFailure::ChangedWhileRead: {
        // A file written to while it was read gave a tree of neither version.
        std::string strWhy = "文件在读取时被改动了：长度由 " + std::to_string(scan.nLength) + " 字节变为 " +
                             std::to_string(scan.nLengthNow) + " 字节";
        AfxThrowFileException(CFileException::generic, pFile->GetFilePath().GetString(), strWhy.c_str());
    }
    case EScanFailure::OutOfMemory: AfxThrowMemoryException();
    }
    return scan;
}

void CMyTesseryDoc::ReplaceTree(CBoxTreeRef pTree, const SCAN_RESULT& scan, CFile* pFile)
{
    // The old tree lives on in those that still show it, until they hear this.
    m_pTree = std::move(pTree);
    m_pRoot = m_pTree->GetRoot();
    m_fileReader.Keep(pFile->m_hFile);
    int64_t nCount = m_pTree->GetBoxCount();
    m_nBoxCount = nCount > INT32_MAX ? INT32_MAX : (int32_t)nCount;
    m_bTableLeftOut = scan.bTableLeftOut;
    m_nCutLevels = scan.nCutLevels;
    m_nFirstCut = scan.nFirstCutOffset;
    m_pSelectedBox = nullptr;
    m_boxSelection = nullptr;
    UpdateTitle();
    AnnounceTreeReplaced();
}

CString CMyTesseryDoc::GetScanNote() const
{
    if (!m_pRoot) return CString();
    std::vector<std::string> vecNotes;
    if (!FollowsRulesAskedFor())
        vecNotes.push_back(FollowsStandardRules() ? "未能按本程序自己的规则重新解析，这个文件仍按标准结构解析"
                                                  : "未能按标准结构重新解析，这个文件仍按本程序自己的规则解析");
    if (m_nCutLevels > 0)
        vecNotes.push_back("有 " + std::to_string(m_nCutLevels) + " 个节点超出了父节点的范围（第一个在偏移 " +
                           std::to_string(m_nFirstCut) + "），只在父节点之内查找了它们的子节点");
    if (m_bTableLeftOut) vecNotes.push_back("内存不足，有样本表没有保留，节点都在");
    std::string strNote;
    for (const std::string& str : vecNotes) strNote += (strNote.empty() ? "注意：" : "；") + str;
    return CString(strNote);
}

void CMyTesseryDoc::SetTitle(LPCTSTR lpszTitle)
{
    m_strFileTitle = lpszTitle ? lpszTitle : "";
    UpdateTitle();
}

void CMyTesseryDoc::UpdateTitle()
{
    CString strTitle = m_strFileTitle;
    if (!FollowsRulesAskedFor()) strTitle += FollowsStandardRules() ? "（仍按标准结构解析）" : "（仍按本程序自己的规则解析）";
    if (strTitle != GetTitle()) COleDocument::SetTitle(strTitle.GetString());
}

BOOL CMyTesseryDoc::IsStandardRulesSet()
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->GetProfileInt("Settings", "StandardRules", 0) != 0;
}

void CMyTesseryDoc::SetStandardRules(BOOL bStandard)
{
    if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt("Settings", "StandardRules", bStandard ? 1 : 0);
}

BOOL CMyTesseryDoc::FollowRules(EScanRules eRules)
{
    if (m_pTree && m_pTree->GetRules() != eRules) return Rescan(eRules);
    m_eRulesAsked = eRules;
    UpdateTitle();
    return TRUE;
}

BOOL CMyTesseryDoc::Rescan(EScanRules eRules)
{
    m_eRulesAsked = eRules;
    if (GetPathName().IsEmpty()) return TRUE;   // a new document has no file
    // The old tree stays in place while the file is read: views that paint
    // meanwhile draw it. A failure leaves it, and the title says so.
    CBoxTreeRef pTree;
    SCAN_RESULT scan;
    CFile file;
    CFileException fe;
    try {
        if (!file.Open(GetPathName().GetString(), CFile::modeRead, &fe)) {
            ReportSaveLoadException(GetPathName().GetString(), &fe, FALSE);
            UpdateTitle();
            return FALSE;
        }
        scan = ScanOpenFile(&file, eRules);
        pTree = CBoxTreeRef(std::move(scan.pTree));
    } catch (CException* e) {
        ReportSaveLoadException(GetPathName().GetString(), e, FALSE);
        e->Delete();
        UpdateTitle();
        return FALSE;
    } catch (const std::bad_alloc&) {
        CMemoryException e;
        ReportSaveLoadException(GetPathName().GetString(), &e, FALSE);
        UpdateTitle();
        return FALSE;
    }
    ReplaceTree(std::move(pTree), scan, &file);
    UpdateAllViews(nullptr);
    return TRUE;
}

void CMyTesseryDoc::SetBoxSelection(const CBoxRef& box)
{
    // Held by this document's own handle; a node of another tree is no selection here.
    CBoxRef boxNew = box ? MakeBoxRef(m_pTree, box.get()) : nullptr;
    if (boxNew == m_boxSelection) return;
    m_boxSelection = std::move(boxNew);
    AnnounceSelectionChanged();
}

void CMyTesseryDoc::AddObserver(CBoxDocObserver* pObserver)
{
    if (!IsObservedBy(pObserver)) m_vecObservers.push_back(pObserver);
}

void CMyTesseryDoc::RemoveObserver(CBoxDocObserver* pObserver)
{
    m_vecObservers.erase(std::remove(m_vecObservers.begin(), m_vecObservers.end(), pObserver), m_vecObservers.end());
}

bool CMyTesseryDoc::IsObservedBy(const CBoxDocObserver* pObserver) const
{
    return std::find(m_vecObservers.begin(), m_vecObservers.end(), pObserver) != m_vecObservers.end();
}

void CMyTesseryDoc::AnnounceTreeReplaced()
{
    // Copies: an observer may change the tree, the selection or the observers meanwhile.
    CBoxTreeRef pTree = m_pTree;
    std::vector<CBoxDocObserver*> vecObservers = m_vecObservers;
    for (CBoxDocObserver* pObserver : vecObservers)
        if (IsObservedBy(pObserver)) pObserver->OnTreeReplaced(pTree);
}

void CMyTesseryDoc::AnnounceSelectionChanged()
{
    CBoxRef box = m_boxSelection;
    std::vector<CBoxDocObserver*> vecObservers = m_vecObservers;
    for (CBoxDocObserver* pObserver : vecObservers)
        if (IsObservedBy(pObserver)) pObserver->OnSelectionChanged(box);
}

void CMyTesseryDoc::SeekTo(int32_t nPosition)
{
    if (m_pFile) m_reader.SeekTo(nPosition);
}

void CMyTesseryDoc::SeekToEnd()
{
    if (m_pFile) m_reader.SeekToEnd();
}

void CMyTesseryDoc::SeekToBegin()
{
    if (m_pFile) m_reader.SeekToBegin();
}

int32_t CMyTesseryDoc::ReadInt32BE()
{
    return m_pFile ? m_reader.ReadInt32BE() : -1;
}

int16_t CMyTesseryDoc::ReadInt16BE()
{
    return m_pFile ? m_reader.ReadInt16BE() : (int16_t)-1;
}

int8_t CMyTesseryDoc::ReadInt8()
{
    return m_pFile ? m_reader.ReadInt8() : (int8_t)-1;
}

uint32_t CMyTesseryDoc::ReadBytes(void* pBuffer, uint32_t nCount)
{
    // Without a file the answer is -1 as an unsigned number, 4294967295, so a caller must test for
    // it before using it as a byte count.
    return m_pFile ? m_reader.ReadBytes(pBuffer, nCount) : 0xFFFFFFFFu;
}

int32_t CMyTesseryDoc::GetLength()
{
    return m_pFile ? m_reader.GetLength() : -1;
}
