// SPDX-License-Identifier: Apache-2.0
// What the checks share while they run: the reader, the findings so far, and
// small helpers to find children and read decoded fields.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/checks/BoxChecks.h"
#include "boxmodel/fields/FieldTypes.h"

class CByteReader;

class CCheckContext {
public:
    CCheckContext(const CBox* pRoot, CByteReader* pReader, CHECK_RESULT& result)
        : m_pRoot(pRoot), m_pReader(pReader), m_result(result)
    {
    }
    const CBox* GetRoot() const { return m_pRoot; }
    CByteReader* GetReader() const { return m_pReader; }
    int64_t GetFileSize() const;

    void Add(ECheck eCheck, const CBox* pBox, std::string strDetail = std::string(), int64_t nFieldOffset = -1,
             int64_t nFieldSize = 0);

    // What the movie says, for the fragments' checks.
    bool m_bHasMovie = false;
    std::unordered_set<uint32_t> m_setTrackIds;     // the traks' tkhd track_IDs
    std::unordered_set<uint32_t> m_setExtendsIds;   // the trexs' track_IDs

    // Whether a finding is listed on pBox already.
    bool HasFinding(const CBox* pBox) const;
    // Findings counted but not listed.
    int64_t GetUnlisted() const { return m_nUnlisted; }

private:
    int64_t m_arrListed[(size_t)ECheck::Unlisted + 1] = {};
    int64_t m_nUnlisted = 0;
    const CBox* m_pRoot;
    CByteReader* m_pReader;
    CHECK_RESULT& m_result;
};

inline bool IsType(const CBox* pBox, const char* pszType) { return std::memcmp(pBox->GetTypeBytes(), pszType, 4) == 0; }
// The first child of that type, or null.
const CBox* FindChild(const CBox* pBox, const char* pszType);
int32_t CountChildren(const CBox* pBox, const char* pszType);

// Where a field's bytes lie.
struct FIELD_AT {
    int64_t nOffset = -1;
    int64_t nSize = 0;
};

// A box's fields as its decoder reads them; a number by the field's name.
class CDecodedBox {
public:
    CDecodedBox(CCheckContext& ctx, const CBox* pBox);
    // The value of the first field named so, and where it lies; false when
    // it is missing or no number.
    bool Number(const char* pszName, uint64_t* pnValue, FIELD_AT* pAt = nullptr) const;
    const FIELD_RESULT& GetResult() const { return m_result; }

private:
    FIELD_RESULT m_result;
};

// Calls f(const unsigned char* pEntry, uint64_t nIndex) for each of nCount
// entries of nEntrySize bytes from nStart on, up to nEnd (the box's end cut
// to its parents and the file); returns the entries read. f returns false
// to stop.
template <class F>
uint64_t ForEachEntry(CByteReader* pReader, int64_t nStart, int64_t nEnd, uint32_t nEntrySize, uint64_t nCount, F f);

// The end of a box's bytes cut to its parents'.
int64_t BoxEndInParents(const CBox* pBox);

// Big-endian values.
inline uint32_t Be32(const unsigned char* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}
inline uint64_t Be64(const unsigned char* p) { return ((uint64_t)Be32(p) << 32) | Be32(p + 4); }

void CheckStructure(CCheckContext& ctx);
void CheckMovie(CCheckContext& ctx);
void CheckFragments(CCheckContext& ctx);
// With the sample index (SampleChecks.cpp).
void CheckSamples(CCheckContext& ctx);

#include "boxmodel/checks/CheckEntries.h"
