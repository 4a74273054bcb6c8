// SPDX-License-Identifier: Apache-2.0
// CKeptFileReader: the document's own read-only reader of its file after the
// load, for the box details. It reads through a duplicate of the load's
// descriptor, so it reads the file that was scanned even when its name has
// come to stand for another, and it is closed with the document.
#pragma once
#include <cstdint>

#include "boxmodel/ByteReader.h"
#include "boxmodel/FileByteSource.h"

class CKeptFileReader final : public CByteReader {
public:
    CKeptFileReader() = default;
    ~CKeptFileReader();
    CKeptFileReader(const CKeptFileReader&) = delete;
    CKeptFileReader& operator=(const CKeptFileReader&) = delete;

    // Reads the file open on nFd from now on (it is duplicated; nFd stays
    // its owner's), in place of the file read so far. False, and nothing
    // kept, when it cannot be.
    bool Keep(int nFd);
    void Close();
    bool IsOpen() const { return m_source.IsOpen(); }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override;
    int64_t GetSize() const override { return m_source.GetSize(); }
    // Bytes taken from the file so far.
    int64_t GetBytesRead() const { return m_source.GetBytesRead(); }

private:
    int m_nFd = -1;
    CFileByteSource m_source;
};
