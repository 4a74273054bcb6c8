#include "FileByteSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int64_t kWindowSize = 256 * 1024;
}

CFileByteSource::~CFileByteSource()
{
    Close();
}

bool CFileByteSource::Open(const std::string& strPath, std::string* pstrError)
{
    Close();
    int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (pstrError) *pstrError = std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        if (pstrError) *pstrError = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        if (pstrError) *pstrError = std::strerror(EISDIR);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // A pipe or device has no length to scan against.
        if (pstrError) *pstrError = "not a regular file";
        ::close(fd);
        return false;
    }
    if (st.st_size > kMaxLength) {
        if (pstrError) *pstrError = "file too large (the limit is 2147483647 bytes, 2 GiB less one byte)";
        ::close(fd);
        return false;
    }
    m_nFd = fd;
    m_strPath = strPath;
    m_nLength = st.st_size;
    m_nPos = 0;
    m_nWindowStart = 0;
    m_nWindowSize = 0;
    m_bReadError = false;
    m_strReadError.clear();
    return true;
}

void CFileByteSource::Close()
{
    if (m_nFd >= 0) ::close(m_nFd);
    m_nFd = -1;
    m_nLength = 0;
    m_nPos = 0;
    m_nWindowSize = 0;
    m_window.clear();
    m_window.shrink_to_fit();
}

bool CFileByteSource::Fill(int64_t nPosition)
{
    if (m_window.empty()) m_window.resize((size_t)kWindowSize);
    int64_t want = m_nLength - nPosition;
    if (want > kWindowSize) want = kWindowSize;
    int64_t got = 0;
    while (got < want) {
        ssize_t r = ::pread(m_nFd, m_window.data() + got, (size_t)(want - got), (off_t)(nPosition + got));
        if (r < 0) {
            if (errno == EINTR) continue;
            m_bReadError = true;
            m_strReadError = std::strerror(errno);
            break;
        }
        if (r == 0) break;   // the file shrank under us: what is missing reads as zero
        got += r;
    }
    m_nWindowStart = nPosition;
    m_nWindowSize = got;
    return got > 0;
}

uint32_t CFileByteSource::ReadRaw(void* pBuffer, uint32_t nCount)
{
    if (m_nFd < 0 || m_nPos < 0 || m_nPos >= m_nLength) return 0;
    unsigned char* out = (unsigned char*)pBuffer;
    uint32_t done = 0;
    while (done < nCount && m_nPos < m_nLength) {
        if (m_nPos < m_nWindowStart || m_nPos >= m_nWindowStart + m_nWindowSize) {
            if (!Fill(m_nPos)) break;
        }
        int64_t avail = m_nWindowStart + m_nWindowSize - m_nPos;
        int64_t n = nCount - done;
        if (n > avail) n = avail;
        std::memcpy(out + done, m_window.data() + (m_nPos - m_nWindowStart), (size_t)n);
        done += (uint32_t)n;
        m_nPos += n;
    }
    return done;
}
