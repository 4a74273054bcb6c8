// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpInputs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "boxmodel/FileByteSource.h"

// Walks the operands and, depth first, the folders below them, and turns standard input into a
// descriptor the scan can use. Next serves the folder on top of m_stack and takes another operand
// only when the stack is empty; Enter puts a folder there, or leaves the stack as it was on
// failure. The position lives in the members with no lock here, so threads sharing one walk must
// take turns. OpenStandardInput stands apart from the walk and gets its copy's file from
// MakeTemporaryFile.
bool CDumpInputs::Enter(const std::string& strPath, dev_t nDev, ino_t nIno, std::string* pstrError)
{
    // A folder met again (a bind mount of its own parent) is not walked twice.
    for (const FOLDER& f : m_stack)
        if (f.nDev == nDev && f.nIno == nIno) {
            *pstrError = "a folder inside itself, passed over";
            return false;
        }
    DIR* d = ::opendir(strPath.c_str());
    if (!d) {
        *pstrError = std::string("cannot read the folder: ") + std::strerror(errno);
        return false;
    }
    FOLDER folder;
    folder.strPath = strPath.empty() || strPath.back() != '/' ? strPath + "/" : strPath;
    folder.nDev = nDev;
    folder.nIno = nIno;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            folder.arrNames.emplace_back(e->d_name, e->d_type);
    ::closedir(d);
    std::sort(folder.arrNames.begin(), folder.arrNames.end());
    // The push can move the stack's elements, so a FOLDER reference taken before it is dead
    // afterwards. Next builds its own strPath first and returns to the top of its loop.
    m_stack.push_back(std::move(folder));
    return true;
}

// An input that failed also returns true, with strError set, so one unreadable folder does not end
// the walk. Operands a and d, where d holds x and y/z, give a, d/x, d/y/z, then false.
bool CDumpInputs::Next(DUMP_INPUT* p)
{
    *p = DUMP_INPUT();
    for (;;) {
        if (!m_stack.empty()) {
            FOLDER& f = m_stack.back();
            if (f.nNext >= f.arrNames.size()) {
                // The parent's nNext already points past this folder, so the walk resumes with its
                // next sibling.
                m_stack.pop_back();
                continue;
            }
            const auto& [strName, nKind] = f.arrNames[f.nNext++];
            std::string strPath = f.strPath + strName;
            // The folder says what most entries are: a file costs no stat here.
            if (nKind == DT_REG) {
                p->strPath = p->strName = strPath;
                return true;
            }
            if (nKind != DT_DIR && nKind != DT_UNKNOWN) continue;   // links, pipes, devices, sockets
            struct stat st;
            // Folders come here too, as Enter needs their device and inode. lstat reports a link
            // as a link, so one of unknown kind is dropped below.
            if (::lstat(strPath.c_str(), &st) != 0) {
                p->strPath = p->strName = strPath;
                p->strError = std::strerror(errno);
                return true;
            }
            if (S_ISDIR(st.st_mode)) {
                std::string strError;
                if (Enter(strPath, st.st_dev, st.st_ino, &strError)) continue;
                p->strPath = p->strName = strPath;
                p->strError = strError;
                return true;
            }
            if (!S_ISREG(st.st_mode)) continue;   // links, pipes, devices, sockets
            p->strPath = p->strName = strPath;
            return true;
        }
        if (m_nOperand >= m_arrOperands.size()) return false;
        const std::string& strOperand = m_arrOperands[m_nOperand++];
        p->strPath = p->strName = strOperand;
        if (strOperand == "-") {
            p->bStdin = true;
            return true;
        }
        struct stat st;
        // stat follows a link named as an operand. When it fails, the operand is still handed on.
        if (::stat(strOperand.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (!m_bRecursive) {
                p->strError = "a folder (-r scans the files in it)";
                return true;
            }
            std::string strError;
            if (Enter(strOperand, st.st_dev, st.st_ino, &strError)) continue;
            p->strError = strError;
            return true;
        }
        return true;   // a file, or what opening it will say
    }
}

int MakeTemporaryFile()
{
    const char* pszDir = std::getenv("TMPDIR");
    std::string strDir = pszDir && *pszDir ? pszDir : "/tmp";
    int fd = ::open(strDir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These three errors mean O_TMPFILE is not supported here, so a named file is tried; others,
    // such as a full disk, go to the caller.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string strTemplate = strDir + "/tessery-dump-stdin-XXXXXX";
    fd = ::mkostemp(strTemplate.data(), O_CLOEXEC);
    // The data stays until the last descriptor closes, so no exit path has to remove the file.
    if (fd >= 0) ::unlink(strTemplate.c_str());
    return fd;
}

namespace {

bool WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        // A write may take less than asked: of 1048576 bytes it may take 300000, and the next turn
        // offers the other 748576.
        ssize_t r = ::write(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= (size_t)r;
    }
    return true;
}

}  // namespace

bool OpenStandardInput(CFileByteSource& source, int* pnFd, std::string* pstrError)
{
    *pnFd = -1;
    struct stat st;
    if (::fstat(0, &st) != 0) {
        *pstrError = std::strerror(errno);
        return false;
    }
    // The seek moves nothing, it only asks the position. *pnFd stays -1, so the caller does not
    // close descriptor 0.
    if (S_ISREG(st.st_mode) && ::lseek(0, 0, SEEK_CUR) == 0) return source.Attach(0, pstrError, INT64_MAX);
    int fd = MakeTemporaryFile();
    if (fd < 0) {
        *pstrError = std::string("cannot make a temporary file for it: ") + std::strerror(errno);
        return false;
    }
    std::vector<char> buf(1 << 20);
    int64_t nTotal = 0;
    for (;;) {
        ssize_t n = ::read(0, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *pstrError = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        nTotal += n;
        // Tested before the write, so the copy never exceeds the limit; exactly kMaxStdinBytes
        // still passes.
        if (nTotal > kMaxStdinBytes) {
            *pstrError = "longer than " + std::to_string(kMaxStdinBytes) +
                         " bytes (4 GiB), the most standard input may bring; name the file instead";
            ::close(fd);
            return false;
        }
        // A write returning 0 sets no errno, hence the ENOSPC when it is 0.
        if (!WriteAll(fd, buf.data(), (size_t)n)) {
            *pstrError = std::string("cannot keep it in a temporary file: ") + std::strerror(errno ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
    }
    if (!source.Attach(fd, pstrError, INT64_MAX)) {
        ::close(fd);
        return false;
    }
    *pnFd = fd;
    return true;
}
