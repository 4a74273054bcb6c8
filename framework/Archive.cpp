// SPDX-License-Identifier: Apache-2.0
#include "framework/Archive.h"

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
