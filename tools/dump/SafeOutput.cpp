// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/SafeOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CSafeOutput::Begin(const std::string& strPath, int nInputFd, std::string* pstrError)
{
    struct stat stIn, stOut;
    if (nInputFd >= 0 && ::fstat(nInputFd, &stIn) == 0 && ::stat(strPath.c_str(), &stOut) == 0 &&
        stIn.st_dev == stOut.st_dev && stIn.st_ino == stOut.st_ino) {
        *pstrError = "the output is the input file; it is not written";
        return false;
    }
    m_strPath = strPath;
    size_t nSlash = strPath.rfind('/');
    std::string strFolder = nSlash == std::string::npos ? "." : strPath.substr(0, nSlash + (nSlash == 0 ? 1 : 0));
    std::string strTemplate = strFolder + "/.tessery-dump-XXXXXX";
    std::string strName = strTemplate;
    int fd = ::mkstemp(&strName[0]);
    if (fd < 0) {
        *pstrError = std::string("cannot write in its folder: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    m_strTemp = strName;
    return true;
}

bool CSafeOutput::Commit(std::string* pstrError)
{
    // A new file gets the usual permissions; mkstemp made it private.
    mode_t nMask = ::umask(0);
    ::umask(nMask);
    ::chmod(m_strTemp.c_str(), 0666 & ~nMask);
    if (::rename(m_strTemp.c_str(), m_strPath.c_str()) != 0) {
        *pstrError = std::strerror(errno);
        return false;
    }
    m_bCommitted = true;
    return true;
}

CSafeOutput::~CSafeOutput()
{
    if (!m_bCommitted && !m_strTemp.empty()) std::remove(m_strTemp.c_str());
}
