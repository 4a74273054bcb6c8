// CFileByteSource: a read-only byte source over a file on disk.
//
// The file is opened read-only and never written. Reads go through a window of
// the file kept in memory, so the scan's many small reads cost a copy each and
// a system call only when they leave the window. Files of 2 GiB or more are
// refused: positions and lengths of the box model are signed 32-bit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RawByteSource.h"

class CFileByteSource final : public CRawByteSource {
public:
    static constexpr int64_t kMaxLength = INT32_MAX;

    CFileByteSource() = default;
    ~CFileByteSource();
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    // Opens the file for reading. On failure returns false and, when given,
    // sets *pstrError to the reason (the system's message, or the size limit).
    bool Open(const std::string& strPath, std::string* pstrError = nullptr);
    void Close();
    bool IsOpen() const { return m_nFd >= 0; }
    const std::string& GetPath() const { return m_strPath; }
    int64_t GetFileLength() const { return m_nLength; }
    // True when a read failed on the file itself (an I/O error, not the end).
    bool HasReadError() const { return m_bReadError; }
    const std::string& GetReadError() const { return m_strReadError; }

    int64_t SeekRaw(int64_t nPosition) override { return m_nPos = nPosition; }
    uint32_t ReadRaw(void* pBuffer, uint32_t nCount) override;
    int64_t GetLengthRaw() const override { return m_nLength; }
    int64_t GetPosition() const { return m_nPos; }

private:
    bool Fill(int64_t nPosition);

    int m_nFd = -1;
    std::string m_strPath;
    int64_t m_nLength = 0;
    int64_t m_nPos = 0;
    std::vector<unsigned char> m_window;
    int64_t m_nWindowStart = 0;
    int64_t m_nWindowSize = 0;
    bool m_bReadError = false;
    std::string m_strReadError;
};
