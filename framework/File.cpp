#include "File.h"

#include "Exceptions.h"
#include "FileByteSource.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

CFile::CFile(const char* pszFileName, UINT nOpenFlags)
{
    CFileException* pError = new CFileException();
    if (!Open(pszFileName, nOpenFlags, pError)) throw pError;
    delete pError;
}

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    Close();
    // Only reading is offered: modeWrite (1) and modeReadWrite (2) are refused.
    if ((nOpenFlags & 3) != modeRead || !pszFileName) {
        if (pError) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_strFileName = pszFileName;
        }
        return FALSE;
    }
    auto pSource = std::make_unique<CFileByteSource>();
    std::string strError;
    if (!pSource->Open(pszFileName, &strError)) {
        if (pError) {
            pError->m_cause = CFileException::generic;
            pError->m_strFileName = pszFileName;
            pError->m_strReason = strError;
        }
        return FALSE;
    }
    m_pSource = std::move(pSource);
    m_strPath = pszFileName;
    m_nPos = 0;
    return TRUE;
}

void CFile::Close()
{
    if (m_pSource) m_pSource->Close();
    m_pSource.reset();
    m_nPos = 0;
}

BOOL CFile::IsOpen() const { return m_pSource != nullptr; }

int64_t CFile::Seek(int64_t lOff, UINT nFrom)
{
    if (!m_pSource) AfxThrowFileException(CFileException::invalidFile, m_strPath);
    int64_t nBase = nFrom == current ? m_nPos : nFrom == end ? m_pSource->GetFileLength() : 0;
    int64_t nNew = nBase + lOff;
    if (nNew < 0) AfxThrowFileException(CFileException::badSeek, m_strPath);
    m_nPos = m_pSource->SeekRaw(nNew);
    return m_nPos;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_pSource) AfxThrowFileException(CFileException::invalidFile, m_strPath);
    if (nCount == 0) return 0;
    m_pSource->SeekRaw(m_nPos);
    UINT n = m_pSource->ReadRaw(lpBuf, nCount);
    if (m_pSource->HasReadError())
        AfxThrowFileException(CFileException::hardIO, m_strPath, m_pSource->GetReadError().c_str());
    m_nPos += n;
    return n;
}

int64_t CFile::GetLength() const { return m_pSource ? m_pSource->GetFileLength() : 0; }

CString CFile::GetFileName() const
{
    int nSlash = -1;
    for (int i = 0; i < m_strPath.GetLength(); ++i)
        if (m_strPath.GetString()[i] == '/') nSlash = i;
    return m_strPath.Mid(nSlash + 1);
}
