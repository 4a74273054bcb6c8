#include "MyTesseryDoc.h"

#include <memory>

#include "Archive.h"
#include "Box.h"
#include "BoxParser.h"
#include "CmdUI.h"
#include "Exceptions.h"
#include "File.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMyTesseryDoc, COleDocument)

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

CMyTesseryDoc::PFN_TREE_GOING CMyTesseryDoc::s_pfnTreeGoing = nullptr;

CMyTesseryDoc::~CMyTesseryDoc()
{
    if (m_pRoot && s_pfnTreeGoing) s_pfnTreeGoing(m_pRoot);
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
    if (!m_reader.Attach(pFile->m_hFile)) {
        if (m_reader.GetProblem() == CFileByteSource::TooLarge)
            AfxThrowFileException(CFileException::generic, pFile->GetFilePath().GetString(),
                                  "文件太大：最多只能打开 2147483647 字节（2 GiB 减 1 字节）的文件");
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
    CBoxParser parser(this);
    std::unique_ptr<CBox> pRoot(parser.BuildTree());
    if (m_reader.HasReadError())
        AfxThrowFileException(CFileException::hardIO, pFile->GetFilePath().GetString(), m_reader.GetReadError().c_str());
    m_pRoot = pRoot.release();
    m_nBoxCount = parser.GetBoxCount();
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
