// SPDX-License-Identifier: Apache-2.0
// Files scanned by the standard rules, and the pieces tests build them of:
// tracks with a handler, sample entries of either layout, 64-bit sizes.
#pragma once
#include <cstdio>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "tests/boxmodel/BoxBuilder.h"

namespace fixture {

// "type(children) type ..." below a node: all four type bytes (others than
// printable ASCII as \xNN), a damaged box marked "!past", "!small" or "!zero".
inline std::string StandardShape(const CBox* p)
{
    std::string s;
    for (const CBox* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
        if (!s.empty()) s += ' ';
        for (int i = 0; i < 4; ++i) {
            unsigned char b = (unsigned char)c->GetTypeBytes()[i];
            if (b >= 0x20 && b < 0x7F) {
                s += (char)b;
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", b);
                s += buf;
            }
        }
        if (c->GetDamage() == EBoxDamage::PastParent) s += "!past";
        if (c->GetDamage() == EBoxDamage::SmallerThanHeader) s += "!small";
        if (c->GetDamage() == EBoxDamage::SizeZeroInside) s += "!zero";
        if (c->GetFirstChild()) s += "(" + StandardShape(c) + ")";
    }
    return s;
}

struct CStandardTree {
    explicit CStandardTree(std::string strBytes)
        : m_source(std::move(strBytes)), m_scan(ScanFile(m_source, EScanRules::Standard)),
          m_pRoot(m_scan.pTree->GetRoot()), m_nCount(m_scan.pTree->GetBoxCount())
    {
    }
    const CBox* At(const char* pszPath) const { return m_pRoot->FindByPath(pszPath); }
    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
    CBox* m_pRoot;
    int64_t m_nCount = 0;
};

inline std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }
inline std::string Handler(const char* pszType)
{
    return FullBox("hdlr", 0, 0, Zeros(4) + pszType + Zeros(12) + "h\0");
}
// A track whose sample description holds entry.
inline std::string Track(const char* pszHandler, const std::string& strEntry)
{
    return Box("trak", Box("mdia", Handler(pszHandler) +
                                       Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry)))));
}
// A sample entry: 6 reserved bytes, the data reference index, its own fields, then boxes.
inline std::string Entry(const char* pszType, const std::string& strFields, const std::string& strBoxes)
{
    return Box(pszType, Zeros(6) + U16(1) + strFields + strBoxes);
}
inline std::string Visual() { return Zeros(70); }
inline std::string Audio(uint16_t nVersion) { return U16(nVersion) + Zeros(18); }

}  // namespace fixture
