// SPDX-License-Identifier: Apache-2.0
// CArchive: a loading or storing stream over a CFile for a document's Serialize.
#pragma once
#include "framework/WinTypes.h"

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* pFile, UINT nMode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    CFile* GetFile() const { return m_pFile; }
    void Close() {}

    CDocument* m_pDocument = nullptr;

private:
    CFile* m_pFile;
    UINT m_nMode;
};
