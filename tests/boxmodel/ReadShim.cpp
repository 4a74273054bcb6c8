// SPDX-License-Identifier: Apache-2.0
// A preload shim for tests that run a program of ours: pread as a failing or
// shrinking disk plays it, and counted. Set by the environment:
//   TESSERY_READ_SHIM_FAIL_AT=N    a read that reaches byte N fails with EIO
//   TESSERY_READ_SHIM_SHRINK_TO=N  the first read cuts the file it reads to N bytes
//   TESSERY_READ_SHIM_LOG=PATH     at exit PATH gets "CALLS LARGEST": the reads
//                                  of regular files and the largest one asked for
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using PreadFn = ssize_t (*)(int, void*, size_t, off_t);

long long g_nCalls = 0;
long long g_nLargest = 0;
bool g_bShrunk = false;

long long EnvNumber(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz && *psz ? std::atoll(psz) : -1;
}

bool IsRegular(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

ssize_t Shimmed(const char* pszReal, int fd, void* pBuffer, size_t nCount, off_t nOffset)
{
    PreadFn pReal = (PreadFn)dlsym(RTLD_NEXT, pszReal);
    if (!pReal || !IsRegular(fd)) return pReal ? pReal(fd, pBuffer, nCount, nOffset) : -1;
    ++g_nCalls;
    if ((long long)nCount > g_nLargest) g_nLargest = (long long)nCount;
    long long nShrink = EnvNumber("TESSERY_READ_SHIM_SHRINK_TO");
    if (nShrink >= 0 && !g_bShrunk) {
        g_bShrunk = true;
        char szLink[64], szPath[PATH_MAX];
        std::snprintf(szLink, sizeof szLink, "/proc/self/fd/%d", fd);
        ssize_t n = readlink(szLink, szPath, sizeof szPath - 1);
        if (n > 0) {
            szPath[n] = 0;
            if (truncate(szPath, (off_t)nShrink) != 0) std::perror("read shim: truncate");
        }
    }
    long long nFailAt = EnvNumber("TESSERY_READ_SHIM_FAIL_AT");
    if (nFailAt >= 0 && (long long)nOffset + (long long)nCount > nFailAt) {
        errno = EIO;
        return -1;
    }
    return pReal(fd, pBuffer, nCount, nOffset);
}

__attribute__((destructor)) void WriteLog()
{
    const char* pszLog = std::getenv("TESSERY_READ_SHIM_LOG");
    if (!pszLog || !*pszLog) return;
    int fd = open(pszLog, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char sz[64];
    int n = std::snprintf(sz, sizeof sz, "%lld %lld\n", g_nCalls, g_nLargest);
    if (n > 0) (void)!write(fd, sz, (size_t)n);
    close(fd);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* pBuffer, size_t nCount, off_t nOffset)
{
    return Shimmed("pread", fd, pBuffer, nCount, nOffset);
}

extern "C" ssize_t pread64(int fd, void* pBuffer, size_t nCount, off_t nOffset)
{
    return Shimmed("pread64", fd, pBuffer, nCount, nOffset);
}
