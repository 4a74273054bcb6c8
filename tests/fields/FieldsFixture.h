// SPDX-License-Identifier: Apache-2.0
// Decoding crafted boxes for the box details tests. A box is put between
// guard bytes, so a read past it would find data there, and every decode
// checks that its reads stayed inside the box.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "tests/fields/GuardedReader.h"

namespace fixture {

inline std::string U64(uint64_t v)
{
    return U32((uint32_t)(v >> 32)) + U32((uint32_t)v);
}
inline std::string U24(uint32_t v)
{
    return U8((uint8_t)(v >> 16)) + U16((uint16_t)v);
}

constexpr int64_t kGuard = 24;

struct CDecoded {
    FIELD_RESULT m_result;
    bool m_bInBounds = true;
    int64_t m_nBytesRead = 0;

    const BOX_FIELD* Field(const std::string& strName) const { return FindField(m_result, strName); }
    // The value text; "<absent>" when there is no such field, "<missing>"
    // when the field lies past the end.
    std::string Value(const std::string& strName) const
    {
        const BOX_FIELD* p = Field(strName);
        if (!p) return "<absent>";
        return p->bMissing ? "<missing>" : p->strValue;
    }
    // "name=value" of every field after the header, one per line.
    std::string Payload() const
    {
        std::string s;
        for (const BOX_FIELD& f : m_result.arrFields) {
            if (f.strName == "size" || f.strName == "type") continue;
            s += f.strName + "=" + (f.bMissing ? "<missing>" : f.strValue) + "\n";
        }
        return s;
    }
    const std::string& Stop() const { return m_result.strStop; }
};

struct DECODE_SETUP {
    const char* pszParent = nullptr;
    const char* pszHandler = nullptr;
    FIELD_OPTIONS options;
    uint32_t nHeaderSize = 8;
    // The file ends this many bytes into the box (the box runs past the end of
    // the file); -1 keeps the whole box and guard bytes after it.
    int64_t nFileCut = -1;
    // The size the box is described with; -1 for its length.
    int64_t nDeclaredSize = -1;
};

inline void CopyType(char* pTo, const char* pszFrom)
{
    std::memset(pTo, 0, 4);
    if (pszFrom) std::memcpy(pTo, pszFrom, std::min<size_t>(4, std::strlen(pszFrom)));
}

// The fields of strBox, which starts with its header.
inline CDecoded Decode(const std::string& strBox, const DECODE_SETUP& setup = DECODE_SETUP())
{
    std::string strGuard(kGuard, '\xee');
    std::string strFile = strGuard + strBox + strGuard;
    if (setup.nFileCut >= 0) strFile.resize((size_t)(kGuard + setup.nFileCut));
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    if (strBox.size() >= 8) std::memcpy(box.type, strBox.data() + 4, 4);
    box.nOffset = kGuard;
    box.nSize = setup.nDeclaredSize >= 0 ? setup.nDeclaredSize : (int64_t)strBox.size();
    box.nHeaderSize = setup.nHeaderSize;
    CopyType(box.parent, setup.pszParent);
    CopyType(box.handler, setup.pszHandler);
    CGuardedReader reader(strFile, kGuard, kGuard + box.nSize);
    CDecoded d;
    d.m_result = DecodeBoxFields(&reader, box, setup.options);
    d.m_bInBounds = !reader.HasStrayed();
    d.m_nBytesRead = reader.GetBytesRead();
    return d;
}

// A crafted box and the fields after its header, one "name=value" a line.
struct FIELD_CASE {
    const char* pszWhat;
    std::string strBox;
    const char* pszPayload;
};

// Each case decodes to its fields, to the end of the box, inside the box.
template <size_t N>
void ExpectCases(const FIELD_CASE (&cases)[N])
{
    for (const FIELD_CASE& c : cases) {
        CDecoded d = Decode(c.strBox);
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
}

inline DECODE_SETUP Below(const char* pszParent, const char* pszHandler = nullptr)
{
    DECODE_SETUP s;
    s.pszParent = pszParent;
    s.pszHandler = pszHandler;
    return s;
}

}  // namespace fixture
