// SPDX-License-Identifier: Apache-2.0
// A scan kept alive with its parser, so tests can look at the sample-table
// record as well as the tree.
#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "boxmodel/Box.h"
#include "boxmodel/BoxParser.h"
#include "boxmodel/BoxTypeTable.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/SampleInfo.h"

namespace fixture {

struct CParsedBytes {
    explicit CParsedBytes(std::string strBytes) : m_str(std::move(strBytes)), m_source(m_str), m_parser(&m_source)
    {
        m_pRoot.reset(m_parser.BuildTree());
    }
    const CBox* At(const char* pszPath) const { return m_pRoot->FindByPath(pszPath); }
    CSampleInfo* Info() { return m_parser.GetSampleInfo(); }

    std::string m_str;
    CMemoryByteSource m_source;
    CBoxParser m_parser;
    std::unique_ptr<CBox> m_pRoot;
};

// One box parsed on its own: the box at offset 0 of the bytes (which may go on
// past it), made by the type table as the scan makes it.
struct CParsedBox {
    explicit CParsedBox(std::string strBytes) : m_str(std::move(strBytes)), m_source(m_str)
    {
        char szType[5] = {0, 0, 0, 0, 0};
        m_str.copy(szType, 4, 4);
        m_pBox.reset(CreateBoxOfType(szType));
        m_pBox->SetType(szType);
        m_pBox->SetSize(DecodeInt32BE((const unsigned char*)m_str.data()));
        m_pBox->SetOffset(0);
        m_nResult = m_pBox->Parse(&m_source, &m_info);
    }
    template <class T>
    const T* As() const
    {
        return dynamic_cast<const T*>(m_pBox.get());
    }

    std::string m_str;
    CMemoryByteSource m_source;
    CSampleInfo m_info;
    std::unique_ptr<CBox> m_pBox;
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
