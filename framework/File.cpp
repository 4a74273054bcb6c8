// SPDX-License-Identifier: Apache-2.0
#include "framework/File.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/Exceptions.h"

// Reads regular files and turns system errors into the framework's causes. Open reports failure
// through its result and the optional error object, while Seek and Read throw, also when no file
// is open. The read position is kept in the object, not in the descriptor. Two free functions work
// on path names without opening anything.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

CFileOpenSeam* g_pOpenSeam = nullptr;

int OpenFile(const char* pszFileName, int nFlags)
{
    // A seam that fails must return a negative value and set errno, because Open reads both just
    // as it does for the system call.
    return g_pOpenSeam ? g_pOpenSeam->Open(pszFileName, nFlags) : ::open(pszFileName, nFlags);
}

void SetCause(CFileException* pError, int nCause, const char* pszFileName, const char* pszReason = nullptr)
{
    if (!pError) return;
    pError->m_cause = nCause;
    pError->m_strFileName = pszFileName;
    pError->m_strReason = pszReason;
}

// The cause of a failed open, in the framework's terms.
void SetCauseOfErrno(CFileException* pError, int nErrno, const char* pszFileName)
{
    switch (nErrno) {
    case ENOENT:
    case ENOTDIR: SetCause(pError, CFileException::fileNotFound, pszFileName); break;
    case EACCES:
    case EPERM: SetCause(pError, CFileException::accessDenied, pszFileName); break;
    case EISDIR: SetCause(pError, CFileException::badPath, pszFileName, "这是一个文件夹，不是文件"); break;
    case EMFILE:
    case ENFILE: SetCause(pError, CFileException::tooManyOpenFiles, pszFileName); break;
    default: SetCause(pError, CFileException::generic, pszFileName, std::strerror(nErrno)); break;
    }
}

}  // namespace

CFileOpenSeam* AfxSetFileOpenSeam(CFileOpenSeam* pSeam)
{
    // The previous seam is returned so that the caller can put it back; null restores the system
    // call.
    CFileOpenSeam* pOld = g_pOpenSeam;
    g_pOpenSeam = pSeam;
    return pOld;
}

CFile::CFile() = default;

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Closing first keeps a reopened object from leaking its descriptor, and means a failed Open
    // leaves the object closed.
    Close();
    // Only reading is offered: modeWrite (1) and modeReadWrite (2) are refused.
    if ((nOpenFlags & 3) != modeRead || !pszFileName) {
        SetCause(pError, CFileException::accessDenied, pszFileName);
        return FALSE;
    }
    // O_NONBLOCK: a named pipe must be refused, not waited on.
    int fd = OpenFile(pszFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetCauseOfErrno(pError, errno, pszFileName);
        return FALSE;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // errno is read before ::close, which could overwrite it.
        SetCauseOfErrno(pError, errno, pszFileName);
        ::close(fd);
        return FALSE;
    }
    if (!S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            SetCauseOfErrno(pError, EISDIR, pszFileName);
        else
            SetCause(pError, CFileException::invalidFile, pszFileName, "不是普通文件，而是管道、设备或套接字");
        ::close(fd);
        return FALSE;
    }
    m_hFile = fd;
    m_strPath = pszFileName;
    m_nPos = 0;
    // The length is taken once, here; a seek from the end uses this value even if the file grows
    // later.
    m_nLength = st.st_size;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != hFileNull) ::close(m_hFile);
    m_hFile = hFileNull;
    m_nPos = 0;
    m_nLength = 0;
}

int64_t CFile::Seek(int64_t lOff, UINT nFrom)
{
    if (!IsOpen()) AfxThrowFileException(CFileException::invalidFile, m_strPath.GetString());
    int64_t nBase = nFrom == current ? m_nPos : nFrom == end ? m_nLength : 0;
    // With a length of 100, an offset of -10 from the end gives 90. A position past the end is
    // accepted, and Read then returns 0 there.
    int64_t nNew = nBase + lOff;
    if (nNew < 0) AfxThrowFileException(CFileException::badSeek, m_strPath.GetString());
    m_nPos = nNew;
    return m_nPos;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!IsOpen()) AfxThrowFileException(CFileException::invalidFile, m_strPath.GetString());
    UINT nDone = 0;
    while (nDone < nCount) {
        // pread takes an explicit offset and may deliver less than asked, hence the loop. From
        // position 90 of a 100-byte file, a request for 20 bytes returns 10.
        ssize_t r = ::pread(m_hFile, (char*)lpBuf + nDone, nCount - nDone, (off_t)(m_nPos + nDone));
        if (r < 0) {
            if (errno == EINTR) continue;
            AfxThrowFileException(CFileException::hardIO, m_strPath.GetString(), std::strerror(errno));
        }
        if (r == 0) break;
        nDone += (UINT)r;
    }
    // The position moves only after the loop, so a read that throws leaves it where it was.
    m_nPos += nDone;
    return nDone;
}

CString AfxFileNamePart(const char* pszFileName)
{
    const char* pszSlash = pszFileName ? std::strrchr(pszFileName, '/') : nullptr;
    return CString(pszSlash ? pszSlash + 1 : pszFileName ? pszFileName : "");
}

CString AfxFullPath(const char* pszFileName)
{
    std::string str = pszFileName ? pszFileName : "";
    if (str.empty()) return CString();
    if (str[0] != '/') {
        std::vector<char> buf(4096);
        while (!::getcwd(buf.data(), buf.size()) && errno == ERANGE) buf.resize(buf.size() * 2);
        str = std::string(buf.data()) + "/" + str;
    }
    // Resolves the path as text, without following symbolic links: "/a/./b/../c" keeps a, drops b
    // again and gives "/a/c". Empty parts from doubled slashes vanish, and ".." at the root is
    // ignored.
    std::vector<std::string> arrParts;
    size_t nStart = 1;
    while (nStart <= str.size()) {
        size_t nEnd = str.find('/', nStart);
        if (nEnd == std::string::npos) nEnd = str.size();
        std::string strPart = str.substr(nStart, nEnd - nStart);
        if (strPart == "..") {
            if (!arrParts.empty()) arrParts.pop_back();
        } else if (!strPart.empty() && strPart != ".") {
            arrParts.push_back(strPart);
        }
        nStart = nEnd + 1;
    }
    std::string strFull;
    for (const std::string& strPart : arrParts) strFull += "/" + strPart;
    return CString(strFull.empty() ? "/" : strFull);
}
