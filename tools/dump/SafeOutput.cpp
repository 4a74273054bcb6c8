// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/SafeOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works out what an output name stands for, then writes to it directly or through a temporary file
// renamed into place. Begin follows links until it reaches a descriptor, pipe or device to write
// directly, or a regular or free name for BeginReplacing. Write sends bytes to the descriptor
// chosen there, and Commit closes it and, for a temporary file, gives it its final name. Abandon,
// run by the destructor, discards what was not committed. The device and inode recorded when the
// temporary file is made let TempIsOurs check its name before it is used again.
void (*g_pfnTempMade)(const std::string&) = nullptr;

const char kIsInput[] = "the output is the input file; it is not written";

// Returns false in every case, so a caller can report and return in one statement; a null
// pstrError drops the text.
bool Refuse(std::string* pstrError, const std::string& strWhy)
{
    if (pstrError) *pstrError = strWhy;
    return false;
}

std::string Cause(int nErrno) { return std::strerror(nErrno); }

// Inode numbers are unique only within one device, so both values must match.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Compares the files rather than their names, so a hard link to the input is recognised too; with
// nInputFd at -1 there is nothing to compare and the result is false.
bool IsInput(const struct stat& st, int nInputFd)
{
    struct stat stIn;
    return nInputFd >= 0 && ::fstat(nInputFd, &stIn) == 0 && SameFile(st, stIn);
}

// The descriptor that a name stands for ("-", /dev/stdout, /dev/fd/1, ...),
// or -1. These are links to what the descriptor has open, which may be no
// file of any name (a pipe): the descriptor itself is written.
int DescriptorOfName(const std::string& str)
{
    if (str == "-" || str == "/dev/stdout") return 1;
    if (str == "/dev/stderr") return 2;
    for (const char* pszPrefix : {"/dev/fd/", "/proc/self/fd/"}) {
        size_t n = std::strlen(pszPrefix);
        // A tail of at most nine digits keeps atoi within int, as 999999999 still fits; a bare
        // "/dev/fd/" or a longer tail is handled as an ordinary path.
        if (str.compare(0, n, pszPrefix) != 0 || str.size() == n || str.size() > n + 9) continue;
        if (str.find_first_not_of("0123456789", n) != std::string::npos) continue;
        return std::atoi(str.c_str() + n);
    }
    return -1;
}

std::string FolderOf(const std::string& strPath)
{
    size_t n = strPath.rfind('/');
    if (n == std::string::npos) return ".";
    // "/a" gives "/", where substr would give an empty string; "x/y" gives "x".
    return n == 0 ? "/" : strPath.substr(0, n);
}

// Without a slash, npos + 1 wraps to 0 and the whole string is the name; "x/" gives an empty name,
// which BeginReplacing refuses.
std::string NameOf(const std::string& strPath) { return strPath.substr(strPath.rfind('/') + 1); }

bool ReadLink(const std::string& strPath, std::string* pstrTarget, std::string* pstrError)
{
    for (size_t nSize = 256;; nSize *= 2) {
        std::string str(nSize, '\0');
        ssize_t n = ::readlink(strPath.c_str(), &str[0], nSize);
        if (n < 0) return Refuse(pstrError, Cause(errno));
        // readlink cuts a long target without an error, so a result that fills the buffer may be
        // incomplete and is read again at twice the size.
        if ((size_t)n < nSize) {
            str.resize((size_t)n);
            *pstrTarget = str;
            return true;
        }
        // The last attempt uses 131072 bytes, the first doubling of 256 above this bound.
        if (nSize > 65536) return Refuse(pstrError, Cause(ENAMETOOLONG));
    }
}

}  // namespace

void CSafeOutput::SetTempMadeHook(void (*pfnHook)(const std::string&)) { g_pfnTempMade = pfnHook; }

bool CSafeOutput::Begin(const std::string& strPath, int nInputFd, std::string* pstrError)
{
    if (strPath.empty()) return Refuse(pstrError, Cause(ENOENT));
    std::string strTarget = strPath;
    // Each turn either returns or puts a link's target in strTarget, so a link that leads to
    // "/dev/stdout" is recognised as a descriptor on the next turn.
    for (int nLinks = 0;; ++nLinks) {
        int nNamedFd = DescriptorOfName(strTarget);
        struct stat st;
        if (nNamedFd >= 0) {
            if (::fstat(nNamedFd, &st) != 0) return Refuse(pstrError, Cause(errno));
            if (IsInput(st, nInputFd)) return Refuse(pstrError, kIsInput);
            m_nFd = nNamedFd;
            m_bOwnsFd = false;
            return true;
        }
        if (::lstat(strTarget.c_str(), &st) != 0) {
            if (errno != ENOENT) return Refuse(pstrError, Cause(errno));
            // Also reached through a link whose target does not exist yet: the file is then made
            // at the target, and the link stays.
            return BeginReplacing(strTarget, false, 0, pstrError);
        }
        if (S_ISLNK(st.st_mode)) {
            // A link stands for its target, which is written (or made) as if named.
            if (nLinks >= 40) return Refuse(pstrError, Cause(ELOOP));
            std::string strLink;
            if (!ReadLink(strTarget, &strLink, pstrError)) return false;
            // A relative target counts from the link's own folder, not the working directory:
            // "a/link" pointing to "b.txt" becomes "a/b.txt".
            strTarget = !strLink.empty() && strLink[0] == '/' ? strLink : FolderOf(strTarget) + "/" + strLink;
            continue;
        }
        if (IsInput(st, nInputFd)) return Refuse(pstrError, kIsInput);
        if (S_ISREG(st.st_mode)) return BeginReplacing(strTarget, true, st.st_mode & 07777, pstrError);
        if (S_ISDIR(st.st_mode)) return Refuse(pstrError, Cause(EISDIR));
        if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
            return Refuse(pstrError, "not a regular file, a pipe or a character device; it is not written");
        // A pipe or a device takes the bytes as they come (a pipe waits here
        // for its reader), and stays what it is.
        int fd = ::open(strTarget.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return Refuse(pstrError, Cause(errno));
        struct stat stOpened;
        // The type and input checks were made on what lstat saw, so they hold for this descriptor
        // only if it has the same file open.
        if (::fstat(fd, &stOpened) != 0 || !SameFile(st, stOpened)) {
            ::close(fd);
            return Refuse(pstrError, "it was replaced while it was opened; it is not written");
        }
        m_nFd = fd;
        m_bOwnsFd = true;
        return true;
    }
}

bool CSafeOutput::BeginReplacing(const std::string& strPath, bool bExists, mode_t nOldMode, std::string* pstrError)
{
    m_strFinalName = NameOf(strPath);
    // Names such as "x/" or "x/.." denote a folder and cannot be the target of the rename.
    if (m_strFinalName.empty() || m_strFinalName == "." || m_strFinalName == "..")
        return Refuse(pstrError, Cause(EISDIR));
    std::string strFolder = FolderOf(strPath);
    m_nFolderFd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolderFd < 0) return Refuse(pstrError, "cannot write in its folder: " + Cause(errno));
    std::string strTemp = strFolder + "/.tessery-dump-XXXXXX";
    int fd = ::mkostemp(&strTemp[0], O_CLOEXEC);
    if (fd < 0) return Refuse(pstrError, "cannot make a file in its folder: " + Cause(errno));
    // From here the object owns the descriptor, so the failing returns below leave closing it to
    // Abandon.
    m_nFd = fd;
    m_bOwnsFd = true;
    m_bReplacing = true;
    m_strTempPath = strTemp;
    m_strTempName = NameOf(strTemp);
    struct stat st;
    if (::fstat(fd, &st) != 0) return Refuse(pstrError, Cause(errno));
    m_nTempDev = st.st_dev;
    m_nTempIno = st.st_ino;
    // The name is used again only through the folder opened above, which
    // must be the one the file was made in.
    if (!TempIsOurs()) return Refuse(pstrError, "its folder was replaced while it was opened; it is not written");
    if (bExists) {
        m_nMode = nOldMode;
    } else {
        // umask can only be read by setting it, so it is set to 0 and put back at once; a mask of
        // 022 gives the mode 0644.
        mode_t nMask = ::umask(0);
        ::umask(nMask);
        m_nMode = 0666 & ~nMask;
    }
    if (g_pfnTempMade) g_pfnTempMade(m_strTempPath);
    return true;
}

bool CSafeOutput::TempIsOurs() const
{
    struct stat st;
    // Without following links, a link found at the temporary name is compared as itself and does
    // not match.
    return m_nFolderFd >= 0 && ::fstatat(m_nFolderFd, m_strTempName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_dev == m_nTempDev && st.st_ino == m_nTempIno;
}

bool CSafeOutput::Write(const void* pData, size_t nBytes, std::string* pstrError)
{
    if (m_nFd < 0 || m_bCommitted) return Refuse(pstrError, Cause(EBADF));
    const char* p = static_cast<const char*>(pData);
    while (nBytes > 0) {
        // write may take fewer bytes than asked, so the loop advances by what was taken; an
        // interrupted call is repeated, and a result of 0 becomes EIO instead of looping forever.
        ssize_t n = ::write(m_nFd, p, nBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Refuse(pstrError, Cause(n < 0 ? errno : EIO));
        p += n;
        nBytes -= (size_t)n;
    }
    return true;
}

bool CSafeOutput::Commit(std::string* pstrError)
{
    if (m_nFd < 0 || m_bCommitted) return Refuse(pstrError, Cause(EBADF));
    // The temporary file was private while it was written; what a write
    // kept back shows at fsync or at close at the latest.
    if (m_bReplacing && (::fchmod(m_nFd, m_nMode) != 0 || ::fsync(m_nFd) != 0)) return Refuse(pstrError, Cause(errno));
    int fd = m_nFd;
    // Cleared before close, whatever its result, so that Abandon does not close a number that may
    // by then belong to another open file.
    m_nFd = -1;
    if (m_bOwnsFd && ::close(fd) != 0) return Refuse(pstrError, Cause(errno));
    if (m_bReplacing) {
        if (!TempIsOurs())
            return Refuse(pstrError, "its temporary file " + m_strTempPath +
                                         " was replaced while it was written; nothing is written");
        // Both names are resolved in the one open folder, so the old file is replaced in a single
        // step even if the folder's path has changed meanwhile.
        if (::renameat(m_nFolderFd, m_strTempName.c_str(), m_nFolderFd, m_strFinalName.c_str()) != 0)
            return Refuse(pstrError, Cause(errno));
        ::fsync(m_nFolderFd);   // the new name on the disk too; the file is in place either way
    }
    m_bCommitted = true;
    return true;
}

void CSafeOutput::Abandon()
{
    // A descriptor that was only named, such as standard output, stays open for the rest of the
    // program.
    if (m_nFd >= 0 && m_bOwnsFd) ::close(m_nFd);
    m_nFd = -1;
    if (m_bReplacing && !m_bCommitted) {
        // Only our own file goes: whatever was put at its name stays.
        struct stat st;
        // The name is tried through the open folder first; the full path is the second way, for
        // when that folder is not the one holding the file.
        if (TempIsOurs())
            ::unlinkat(m_nFolderFd, m_strTempName.c_str(), 0);
        else if (::lstat(m_strTempPath.c_str(), &st) == 0 && st.st_dev == m_nTempDev && st.st_ino == m_nTempIno)
            ::unlink(m_strTempPath.c_str());
    }
    if (m_nFolderFd >= 0) ::close(m_nFolderFd);
    m_nFolderFd = -1;
}

CSafeOutput::~CSafeOutput() { Abandon(); }
