// CFileReadSource: the box model's reads (zero past the end) over the file
// that a loading archive reads from.
#pragma once
#include "File.h"
#include "RawByteSource.h"

class CFileReadSource final : public CRawByteSource {
public:
    void Attach(CFile* pFile) { m_pFile = pFile; }
    CFile* GetFile() const { return m_pFile; }

    int64_t SeekRaw(int64_t nPosition) override
    {
        // Nothing lies before the start: a negative position reads as past the end.
        if (nPosition < 0) nPosition = m_pFile->GetLength();
        return m_pFile->Seek(nPosition, CFile::begin);
    }
    uint32_t ReadRaw(void* pBuffer, uint32_t nCount) override { return m_pFile->Read(pBuffer, nCount); }
    int64_t GetLengthRaw() const override { return m_pFile->GetLength(); }

private:
    CFile* m_pFile = nullptr;
};
