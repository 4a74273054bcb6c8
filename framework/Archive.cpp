// SPDX-License-Identifier: Apache-2.0
#include "framework/Archive.h"

#include "framework/File.h"

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

UINT CArchive::Read(void* lpBuf, UINT nMax) { return m_pFile ? m_pFile->Read(lpBuf, nMax) : 0; }
