// SPDX-License-Identifier: Apache-2.0
// CFile: a file opened for reading only. Nothing in the framework opens a file
// for writing. Opening never blocks: what is not a regular file (a folder, a
// named pipe, a device) is refused with its cause.
#pragma once
#include <cstdint>

#include "framework/Object.h"
#include "framework/String.h"

class CFileException;

// File names are bytes, as the system keeps them: not always UTF-8 (an old
// archive's names may be GBK), so they never go through Qt's strings on their
// way to the file; QFile::decodeName makes a text of one for display.
// The absolute form of a name: the working folder before a relative one, and
// ".", ".." and doubled "/" taken out (links are left as they are).
CString AfxFullPath(const char* pszFileName);
// The name's last part (after its last "/").
CString AfxFileNamePart(const char* pszFileName);

// Where a test stands in for the file system's open, for a refusal a test
// run as root would not meet: when one is set, CFile::Open asks it in place
// of open(2). The program never sets one.
class CFileOpenSeam {
public:
    // As open(2): a descriptor, or -1 with errno set.
    virtual int Open(const char* pszFileName, int nFlags) = 0;

protected:
    ~CFileOpenSeam() = default;
};

// Sets the seam (null: none); returns the one it replaces. Not owned.
CFileOpenSeam* AfxSetFileOpenSeam(CFileOpenSeam* pSeam);

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags { modeRead = 0x0000, shareDenyWrite = 0x0020, shareDenyNone = 0x0040, typeBinary = 0x8000 };
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Read-only modes only; any write mode is refused. FALSE (and the cause
    // in *pError, when given) on failure.
    virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    // Moves to lOff from nFrom; throws CFileException (badSeek) for a
    // position before the start. Returns the new position.
    virtual int64_t Seek(int64_t lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    int64_t SeekToEnd() { return Seek(0, end); }
    // Reads up to nCount bytes; returns how many came (0 at the end). Throws
    // CFileException (hardIO) when the file itself fails.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // The length when the file was opened.
    virtual int64_t GetLength() const { return m_nLength; }
    int64_t GetPosition() const { return m_nPos; }
    CString GetFilePath() const { return m_strPath; }

    int m_hFile = hFileNull;   // the descriptor, read-only

private:
    CString m_strPath;
    int64_t m_nPos = 0;
    int64_t m_nLength = 0;
};
