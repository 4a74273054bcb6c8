// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/FileByteSource.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Serves positioned reads of a regular file through one window in memory. Open and Attach both end
// in Adopt, which sets the descriptor and the length that bounds later reads. ReadAt copies from
// the window, calls Fill to move it, or has ReadSpan put a large block straight into the caller's
// buffer. The base class reads the same window through SetView, so code that changes m_window must
// renew the view too.
constexpr int64_t kWindowSize = 256 * 1024;
constexpr int64_t kFirstFill = 4096;
// A read this large outside the window is its caller's block: it goes
// straight to the caller, the window kept for the small reads around it.
constexpr uint32_t kDirectRead = 512;

std::atomic<CFileReadSeam*> g_pReadSeam{nullptr};

// pread takes its offset as an argument, so the file position of an attached descriptor, which its
// owner may be using, does not move.
ssize_t ReadFile(int nFd, void* pBuffer, size_t nCount, int64_t nOffset)
{
    if (CFileReadSeam* pSeam = g_pReadSeam.load(std::memory_order_acquire))
        return pSeam->Read(nFd, pBuffer, nCount, nOffset);
    return ::pread(nFd, pBuffer, nCount, (off_t)nOffset);
}

CFileByteSource::EProblem ProblemOfErrno(int nErrno)
{
    switch (nErrno) {
    case ENOENT:
    case ENOTDIR: return CFileByteSource::NotFound;
    case EACCES:
    case EPERM: return CFileByteSource::NoAccess;
    case EISDIR: return CFileByteSource::IsFolder;
    default: return CFileByteSource::Other;
    }
}
}  // namespace

CFileReadSeam* SetFileReadSeam(CFileReadSeam* pSeam)
{
    return g_pReadSeam.exchange(pSeam, std::memory_order_acq_rel);
}

CFileByteSource::~CFileByteSource()
{
    Close();
}

// The result is false in every case, so a caller can return it directly; the descriptor fields are
// not touched.
bool CFileByteSource::Refuse(EProblem eProblem, const std::string& strText, std::string* pstrError)
{
    m_eProblem = eProblem;
    if (pstrError) *pstrError = strText;
    return false;
}

bool CFileByteSource::Open(const std::string& strPath, std::string* pstrError, int64_t nMaxLength)
{
    Close();
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Refuse(ProblemOfErrno(errno), std::strerror(errno), pstrError);
    // Adopt stores the descriptor only on success, so after a refusal Close would not know of it
    // and it is closed here.
    if (!Adopt(fd, true, pstrError, nMaxLength)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool CFileByteSource::Attach(int nFd, std::string* pstrError, int64_t nMaxLength)
{
    Close();
    return Adopt(nFd, false, pstrError, nMaxLength);
}

bool CFileByteSource::Adopt(int nFd, bool bOwned, std::string* pstrError, int64_t nMaxLength)
{
    struct stat st;
    if (nFd < 0 || ::fstat(nFd, &st) != 0) return Refuse(Other, std::strerror(nFd < 0 ? EBADF : errno), pstrError);
    if (S_ISDIR(st.st_mode)) return Refuse(IsFolder, std::strerror(EISDIR), pstrError);
    // A pipe, device or socket has no length to scan against.
    if (!S_ISREG(st.st_mode)) return Refuse(NotRegular, "not a regular file", pstrError);
    if (st.st_size > nMaxLength)
        return Refuse(TooLarge, "file too large (the limit is 2147483647 bytes, 2 GiB less one byte)", pstrError);
    // Nothing is stored until every check has passed, so a refused file leaves the source closed.
    m_nFd = nFd;
    m_bOwned = bOwned;
    m_nLength = st.st_size;
    m_eProblem = None;
    m_strReadError.clear();
    SeekToBegin();
    return true;
}

int64_t CFileByteSource::GetLengthNow() const
{
    struct stat st;
    return m_nFd >= 0 && ::fstat(m_nFd, &st) == 0 ? (int64_t)st.st_size : -1;
}

// m_eProblem and the error text survive closing, so a read error can still be asked for until the
// next Open or Attach.
void CFileByteSource::Close()
{
    if (m_nFd >= 0 && m_bOwned) ::close(m_nFd);
    m_nFd = -1;
    m_bOwned = false;
    m_nLength = 0;
    m_nWindowSize = 0;
    m_nNextFill = 0;
    m_window.clear();
    m_window.shrink_to_fit();
    // ReadBytes copies from the view without looking at the descriptor, so the view must go along
    // with the memory it points into.
    SetView(nullptr, 0, 0);
    SeekToBegin();
}

int64_t CFileByteSource::ReadSpan(int64_t nPosition, unsigned char* pOut, int64_t nCount)
{
    int64_t got = 0;
    // pread may deliver less than asked, so the loop goes on until the count is met, the file ends
    // or a read fails. Bytes that arrived before a failure are still returned and counted.
    while (got < nCount) {
        ssize_t r = ReadFile(m_nFd, pOut + got, (size_t)(nCount - got), nPosition + got);
        if (r < 0) {
            if (errno == EINTR) continue;
            m_eProblem = ReadFailed;
            m_strReadError = std::strerror(errno);
            break;
        }
        if (r == 0) break;   // the file shrank under us: what is missing reads as zero
        got += r;
    }
    m_nBytesRead += got;
    return got;
}

bool CFileByteSource::Fill(int64_t nPosition)
{
    // Reading on from the window's end: take twice as much next time.
    bool bOnward = m_nWindowSize > 0 && nPosition == m_nWindowStart + m_nWindowSize;
    // Reading straight on takes 4096, 8192, 16384 and so on up to 262144 bytes; a jump elsewhere
    // starts again at 4096.
    m_nNextFill = bOnward ? std::min(m_nNextFill * 2, kWindowSize) : kFirstFill;
    int64_t want = m_nLength - nPosition;
    if (want > m_nNextFill) want = m_nNextFill;
    // Growing may move the storage that the old view points into; SetView below replaces it before
    // the next read.
    if ((int64_t)m_window.size() < want) m_window.resize((size_t)m_nNextFill);
    int64_t got = ReadSpan(nPosition, m_window.data(), want);
    m_nWindowStart = nPosition;
    m_nWindowSize = got;
    SetView(m_window.data(), m_nWindowStart, m_nWindowSize);
    return got > 0;
}

uint32_t CFileByteSource::ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount)
{
    // The scan's reads are small and mostly inside the window (which holds
    // only bytes of the file).
    if (nPosition >= m_nWindowStart && nPosition - m_nWindowStart + nCount <= m_nWindowSize && m_nFd >= 0) {
        const unsigned char* pAt = m_window.data() + (nPosition - m_nWindowStart);
        if (nCount == 8) std::memcpy(pBuffer, pAt, 8);
        else std::memcpy(pBuffer, pAt, nCount);
        return nCount;
    }
    if (m_nFd < 0 || nPosition < 0 || nPosition >= m_nLength) return 0;
    unsigned char* out = (unsigned char*)pBuffer;
    uint32_t done = 0;
    if (nCount >= kDirectRead && (nPosition < m_nWindowStart || nPosition >= m_nWindowStart + m_nWindowSize)) {
        // Clipped to the length found at opening: 600 bytes asked at 9700 of a 10000-byte file ask
        // for 300.
        return (uint32_t)ReadSpan(nPosition, out, std::min<int64_t>(nCount, m_nLength - nPosition));
    }
    // A read may straddle the window's end. With the window on bytes 0 to 4095, 8 bytes at 4092
    // take 4 from it, then Fill(4096) brings in up to 8192 more and the last 4 come from there.
    while (done < nCount && nPosition < m_nLength) {
        if (nPosition < m_nWindowStart || nPosition >= m_nWindowStart + m_nWindowSize) {
            if (!Fill(nPosition)) break;
        }
        int64_t avail = m_nWindowStart + m_nWindowSize - nPosition;
        int64_t n = nCount - done;
        if (n > avail) n = avail;
        std::memcpy(out + done, m_window.data() + (nPosition - m_nWindowStart), (size_t)n);
        done += (uint32_t)n;
        nPosition += n;
    }
    return done;
}
