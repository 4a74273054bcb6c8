// SPDX-License-Identifier: Apache-2.0
// CFileByteSource: a read-only byte source over a file on disk.
//
// The file is opened read-only and never written; opening never blocks (a
// named pipe is refused, not waited on). Reads go through a window of the file
// kept in memory, so the scan's many small reads cost a copy each and a system
// call only when they leave the window; a read of a block outside it goes
// straight to its caller. By default files of 2 GiB or more are
// refused: positions and lengths of the byte source are signed 32-bit.
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "boxmodel/ReaderByteSource.h"

// Where a test stands in for the file system's reads: when one is set, every
// file reader asks it in place of pread (a failing disk, reads counted). The
// program never sets one.
class CFileReadSeam {
public:
    // As pread: the bytes read, 0 at the end, -1 with errno set.
    virtual ssize_t Read(int nFd, void* pBuffer, size_t nCount, int64_t nOffset) = 0;

protected:
    ~CFileReadSeam() = default;
};

// Sets the seam (null: none); returns the one it replaces. Not owned.
CFileReadSeam* SetFileReadSeam(CFileReadSeam* pSeam);

class CFileByteSource final : public CReaderByteSource {
public:
    static constexpr int64_t kMaxLength = INT32_MAX;

    // Why a file could not be opened or read.
    enum EProblem { None, NotFound, NoAccess, IsFolder, NotRegular, TooLarge, ReadFailed, Other };

    CFileByteSource() = default;
    ~CFileByteSource();
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    // Opens the file for reading. On failure returns false; GetProblem() tells
    // why and *pstrError, when given, says it in words.
    bool Open(const std::string& strPath, std::string* pstrError = nullptr, int64_t nMaxLength = kMaxLength);
    // Reads through a descriptor opened elsewhere, which stays its owner's
    // (it is not closed here). The same checks as Open.
    bool Attach(int nFd, std::string* pstrError = nullptr, int64_t nMaxLength = kMaxLength);
    void Close();
    bool IsOpen() const { return m_nFd >= 0; }
    int GetDescriptor() const { return m_nFd; }
    EProblem GetProblem() const { return m_eProblem; }

    // The file's length as it is now, to tell whether it was written to while
    // it was read (GetSize() is its length when it was opened); -1 unknown.
    int64_t GetLengthNow() const override;
    // True when a read failed on the file itself (an I/O error, not the end).
    bool HasReadError() const override { return m_eProblem == ReadFailed; }
    std::string GetReadError() const override { return m_strReadError; }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override;
    // Bytes read from the file so far (what the window took).
    int64_t GetBytesRead() const { return m_nBytesRead; }
    int64_t GetSize() const override { return m_nLength; }

private:
    bool Adopt(int nFd, bool bOwned, std::string* pstrError, int64_t nMaxLength);
    bool Refuse(EProblem eProblem, const std::string& strText, std::string* pstrError);
    bool Fill(int64_t nPosition);
    // Up to nCount bytes of the file from nPosition into pOut: how many there were.
    int64_t ReadSpan(int64_t nPosition, unsigned char* pOut, int64_t nCount);

    int m_nFd = -1;
    bool m_bOwned = false;
    int64_t m_nLength = 0;
    std::vector<unsigned char> m_window;
    int64_t m_nWindowStart = 0;
    int64_t m_nWindowSize = 0;
    int64_t m_nNextFill = 0;   // bytes the next window takes
    int64_t m_nBytesRead = 0;
    EProblem m_eProblem = None;
    std::string m_strReadError;
};
