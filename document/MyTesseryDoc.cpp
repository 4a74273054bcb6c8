// SPDX-License-Identifier: Apache-2.0
#include "document/MyTesseryDoc.h"

#include <climits>
#include <memory>
#include <new>
#include <string>

#include "framework/Archive.h"
#include "boxmodel/Box.h"
#include "boxmodel/ScanFile.h"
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

CMyTesseryDoc::~CMyTesseryDoc() = default;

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
    if (m_pRoot) return;   // a second load keeps the first tree
    CFile* pFile = ar.GetFile();
    if (!pFile) return;
    BOOL bStandard = IsStandardRulesSet();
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
    SCAN_RESULT scan = ScanFile(m_reader, bStandard ? EScanRules::Standard : EScanRules::Own, &progress, options);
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
    m_pTree = std::move(scan.pTree);
    m_pRoot = m_pTree->GetRoot();
    m_fileReader.Keep(pFile->m_hFile);
    int64_t nCount = m_pTree->GetBoxCount();
    m_nBoxCount = nCount > INT32_MAX ? INT32_MAX : (int32_t)nCount;
    m_bStandard = bStandard;
    m_bTableLeftOut = scan.bTableLeftOut;
    m_nCutLevels = scan.nCutLevels;
    m_nFirstCut = scan.nFirstCutOffset;
}

CString CMyTesseryDoc::GetScanNote() const
{
    if (!m_pRoot) return CString();
    std::string strNote;
    if (m_nCutLevels > 0)
        strNote = "注意：有 " + std::to_string(m_nCutLevels) + " 个节点超出了父节点的范围（第一个在偏移 " +
                  std::to_string(m_nFirstCut) + "），只在父节点之内查找了它们的子节点";
    if (m_bTableLeftOut) strNote += (strNote.empty() ? "注意：" : "；") + std::string("内存不足，有样本表没有保留，节点都在");
    return CString(strNote);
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

BOOL CMyTesseryDoc::Rescan()
{
    if (GetPathName().IsEmpty()) return TRUE;   // a new document has no file
    CFile file;
    CFileException fe;
    if (!file.Open(GetPathName().GetString(), CFile::modeRead, &fe)) {
        ReportSaveLoadException(GetPathName().GetString(), &fe, FALSE);
        return FALSE;
    }
    std::unique_ptr<CBoxTree> pOld = std::move(m_pTree);
    int32_t nOldCount = m_nBoxCount;
    BOOL bOldStandard = m_bStandard;
    auto fnKeepOld = [&] {
        m_pTree = std::move(pOld);
        m_pRoot = m_pTree ? m_pTree->GetRoot() : nullptr;
        m_nBoxCount = nOldCount;
        m_bStandard = bOldStandard;
        UpdateAllViews(nullptr);   // a view may have painted without a tree meanwhile
    };
    m_pRoot = nullptr;
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = this;
    try {
        Serialize(ar);
    } catch (CException* e) {
        fnKeepOld();
        ReportSaveLoadException(GetPathName().GetString(), e, FALSE);
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        fnKeepOld();
        CMemoryException e;
        ReportSaveLoadException(GetPathName().GetString(), &e, FALSE);
        return FALSE;
    }
    m_pSelectedBox = nullptr;
    pOld.reset();
    UpdateAllViews(nullptr);
    return TRUE;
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
    return m_pFile ? m_reader.ReadBytes(pBuffer, nCount) : 0xFFFFFFFFu;
}

int32_t CMyTesseryDoc::GetLength()
{
    return m_pFile ? m_reader.GetLength() : -1;
}
