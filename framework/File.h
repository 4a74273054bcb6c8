// CFile: a file opened for reading only, over the box model's file byte
// source. Nothing in the framework opens a file for writing.
#pragma once
#include <memory>

#include "Object.h"
#include "String.h"

class CFileByteSource;
class CFileException;

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags { modeRead = 0x0000, shareDenyWrite = 0x0020, shareDenyNone = 0x0040, typeBinary = 0x8000 };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens for reading; throws CFileException on failure.
    CFile(const char* pszFileName, UINT nOpenFlags);
    ~CFile() override;

    // Read-only modes only; any write mode is refused. FALSE (and the reason
    // in *pError, when given) on failure.
    virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    BOOL IsOpen() const;

    // Moves to lOff from nFrom; throws CFileException (badSeek) for a
    // position before the start. Returns the new position.
    virtual int64_t Seek(int64_t lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    int64_t SeekToEnd() { return Seek(0, end); }
    // Reads up to nCount bytes; returns how many came (0 at the end). Throws
    // CFileException (hardIO) when the file itself fails.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual int64_t GetLength() const;
    int64_t GetPosition() const { return m_nPos; }
    CString GetFilePath() const { return m_strPath; }
    CString GetFileName() const;

private:
    std::unique_ptr<CFileByteSource> m_pSource;
    CString m_strPath;
    int64_t m_nPos = 0;
};
