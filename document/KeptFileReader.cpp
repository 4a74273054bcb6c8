// SPDX-License-Identifier: Apache-2.0
#include "document/KeptFileReader.h"

#include <fcntl.h>
#include <unistd.h>

// Reads through a private duplicate of the caller's descriptor: Keep attaches it to m_source,
// ReadAt forwards to that, and Close releases both.
CKeptFileReader::~CKeptFileReader()
{
    Close();
}

bool CKeptFileReader::Keep(int nFd)
{
    Close();
    if (nFd < 0) return false;
    int nDup = ::fcntl(nFd, F_DUPFD_CLOEXEC, 0);
    if (nDup < 0) return false;
    // Files of any length: the details read 64-bit positions.
    if (!m_source.Attach(nDup, nullptr, INT64_MAX)) {
        ::close(nDup);
        return false;
    }
    // Stored only once the attach has succeeded, so after a failure m_nFd stays -1 and Close
    // closes nothing twice.
    m_nFd = nDup;
    return true;
}

void CKeptFileReader::Close()
{
    m_source.Close();
    if (m_nFd >= 0) ::close(m_nFd);
    m_nFd = -1;
}

uint32_t CKeptFileReader::ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount)
{
    return m_source.ReadAt(nPosition, pBuffer, nCount);
}
