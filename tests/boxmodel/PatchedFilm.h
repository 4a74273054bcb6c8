// SPDX-License-Identifier: Apache-2.0
// A sample film with a few bytes of one decoded field written over: the
// crafted films of the checks' tests.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

namespace fixture {

inline std::string ReadSampleFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The bytes of strFilm with nWidth bytes (big-endian nValue) written nAt
// bytes into field pszField of box pszBox (a type path), and, with
// pszSecondBox, that box's type made nSecondType; empty (and *pstrWhy) when
// there is no such box or field.
inline std::string PatchFilm(std::string strFilm, const char* pszBox, const char* pszField, int nAt, int nWidth,
                             uint64_t nValue, std::string* pstrWhy, const char* pszSecondBox = nullptr,
                             uint32_t nSecondType = 0)
{
    CMemoryByteSource source(strFilm);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    CBoxPathQuery query;
    std::string strWhy;
    if (!scan.pTree || !query.Parse(pszBox, &strWhy)) return *pstrWhy = "no tree or path " + strWhy, std::string();
    const CBox* pBox = query.Find(scan.pTree->GetRoot());
    if (!pBox) return *pstrWhy = std::string("no box ") + pszBox, std::string();
    FIELD_RESULT fields = DecodeBoxFields(&source, MakeFieldBox(pBox, &source));
    const BOX_FIELD* pField = FindField(fields, pszField);
    if (!pField) return *pstrWhy = std::string("no field ") + pszField, std::string();
    auto write = [&strFilm](int64_t nOffset, int n, uint64_t v) {
        for (int i = 0; i < n; ++i) strFilm[(size_t)(nOffset + i)] = (char)(v >> (8 * (n - 1 - i)));
    };
    if (pszSecondBox) {
        CBoxPathQuery second;
        const CBox* pSecond = second.Parse(pszSecondBox, &strWhy) ? second.Find(scan.pTree->GetRoot()) : nullptr;
        if (!pSecond) return *pstrWhy = std::string("no box ") + pszSecondBox, std::string();
        write(pSecond->GetOffset64() + 4, 4, nSecondType);
    }
    write(pField->nOffset + nAt, nWidth, nValue);
    return strFilm;
}

}  // namespace fixture
