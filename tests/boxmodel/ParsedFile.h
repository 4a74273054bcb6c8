// SPDX-License-Identifier: Apache-2.0
// A scan kept with its sample-table record, so tests can look at the record
// as well as the tree.
#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxTypeTable.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/SampleInfo.h"
#include "boxmodel/ScanFile.h"

namespace fixture {

struct CParsedBytes {
    explicit CParsedBytes(std::string strBytes)
        : m_str(std::move(strBytes)), m_source(m_str), m_scan(ScanFile(m_source, EScanRules::Own)),
          m_pRoot(m_scan.pTree->GetRoot())
    {
    }
    const CBox* At(const char* pszPath) const { return m_pRoot->FindByPath(pszPath); }
    // The record, an empty one when the scan made none (no box found).
    CSampleInfo* Info()
    {
        if (!m_scan.pSampleInfo) m_scan.pSampleInfo = std::make_unique<CSampleInfo>();
        return m_scan.pSampleInfo.get();
    }

    std::string m_str;
    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
    CBox* m_pRoot;
};

// One box parsed on its own: the box at offset 0 of the bytes (which may go on
// past it), made by the type table as the scan makes it.
struct CParsedBox {
    explicit CParsedBox(std::string strBytes) : m_str(std::move(strBytes)), m_source(m_str)
    {
        char szType[5] = {0, 0, 0, 0, 0};
        m_str.copy(szType, 4, 4);
        m_pBox = CreateBoxOfType(szType, m_tree.GetArena());
        m_pBox->SetType(szType);
        m_pBox->SetSize(DecodeInt32BE((const unsigned char*)m_str.data()));
        m_pBox->SetOffset(0);
        m_nResult = m_pBox->Parse(&m_source, &m_info);
    }
    template <class T>
    const T* As() const
    {
        return dynamic_cast<const T*>(m_pBox);
    }

    std::string m_str;
    CMemoryByteSource m_source;
    CSampleInfo m_info;
    CBoxTree m_tree;   // where the box is made
    CBox* m_pBox = nullptr;
    int32_t m_nResult = 0;
};

// "type(children) type ..." below a node.
inline std::string Shape(const CBox* p)
{
    std::string s;
    for (const CBox* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
        if (!s.empty()) s += ' ';
        s += *c->GetType() ? c->GetType() : "-";
        if (c->GetFirstChild()) s += "(" + Shape(c) + ")";
    }
    return s;
}

}  // namespace fixture
