// SPDX-License-Identifier: Apache-2.0
#include "document/MyTesseryDoc.h"

#include <climits>
#include <memory>
#include <new>
#include <string>

#include "framework/Archive.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxParser.h"
#include "framework/CmdUI.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/StandardScan.h"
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
    delete m_pRoot;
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
    if (m_pRoot) return;   // a second load keeps the first tree
    CFile* pFile = ar.GetFile();
    if (!pFile) return;
    BOOL bStandard = IsStandardRulesSet();
    // The viewer's own rules read 32-bit positions; the standard's any.
    if (!m_reader.Attach(pFile->m_hFile, nullptr, bStandard ? INT64_MAX : CFileByteSource::kMaxLength)) {
        if (m_reader.GetProblem() == CFileByteSource::TooLarge)
            AfxThrowFileException(CFileException::generic, pFile->GetFilePath().GetString(),
                                  "文件太大：按本程序自己的规则最多只能打开 2147483647 字节（2 GiB 减 1 字节）的文件。"
                                  "按标准结构解析（查看菜单）可以打开任意大小的文件");
        AfxThrowFileException(CFileException::invalidFile, pFile->GetFilePath().GetString());
    }
    m_pFile = pFile;
    struct CDetach {
        CMyTesseryDoc* p;
        ~CDetach()
        {
            p->m_reader.Close();
            p->m_pFile = nullptr;   // the framework closes the file after the load
        }
    } detach{this};
    std::unique_ptr<CBox> pRoot;
    int64_t nCount = 0, nCutLevels = 0, nFirstCut = -1;
    CLoadProgress progress;
    try {
        if (bStandard) {
            CStandardScan scan(&m_reader);
            scan.SetProgress(&progress);
            pRoot.reset(scan.BuildTree());
            nCount = scan.GetBoxCount();
        } else {
            CBoxParser parser(this);
            parser.SetProgress(&progress);
            pRoot.reset(parser.BuildTree());
            nCount = parser.GetBoxCount();
            nCutLevels = parser.GetCutLevels();
            nFirstCut = parser.GetFirstCutOffset();
        }
    } catch (const CScanCancelled&) {
        AfxThrowUserException();   // the user asked for it: no message
    }
    if (m_reader.HasReadError())
        AfxThrowFileException(CFileException::hardIO, pFile->GetFilePath().GetString(), m_reader.GetReadError().c_str());
    // A file written to while it was read gave a tree of neither version:
    // its length now is compared with its length when it was opened.
    int64_t nNow = m_reader.GetLengthNow();
    if (nNow >= 0 && nNow != pFile->GetLength()) {
        std::string strWhy = "文件在读取时被改动了：长度由 " + std::to_string(pFile->GetLength()) + " 字节变为 " +
                             std::to_string(nNow) + " 字节";
        AfxThrowFileException(CFileException::generic, pFile->GetFilePath().GetString(), strWhy.c_str());
    }
    m_pRoot = pRoot.release();
    m_fileReader.Keep(pFile->m_hFile);
    m_nBoxCount = nCount > INT32_MAX ? INT32_MAX : (int32_t)nCount;
    m_bStandard = bStandard;
    m_nCutLevels = nCutLevels;
    m_nFirstCut = nFirstCut;
}

CString CMyTesseryDoc::GetScanNote() const
{
    if (!m_pRoot || m_nCutLevels == 0) return CString();
    return CString("注意：有 " + std::to_string(m_nCutLevels) + " 个节点超出了父节点的范围（第一个在偏移 " +
                   std::to_string(m_nFirstCut) + "），只在父节点之内查找了它们的子节点");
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
    CBox* pOld = m_pRoot;
    int32_t nOldCount = m_nBoxCount;
    BOOL bOldStandard = m_bStandard;
    auto fnKeepOld = [&] {
        m_pRoot = pOld;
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
    delete pOld;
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
