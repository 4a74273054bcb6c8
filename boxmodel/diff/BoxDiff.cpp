// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/diff/BoxDiff.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "boxmodel/Box.h"
#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

namespace {

// A box's type as its path names it: the bytes its text shows, and how many.
uint64_t TypeKey(const CBox* p)
{
    size_t n = (size_t)p->GetTypeLength();
    unsigned char b[4] = {0, 0, 0, 0};
    std::memcpy(b, p->GetTypeBytes(), std::min<size_t>(n, 4));
    return (uint64_t)n << 32 | (uint64_t)b[0] << 24 | (uint64_t)b[1] << 16 | (uint64_t)b[2] << 8 | b[3];
}

// How many boxes of each type a child list has shown so far. Most lists hold
// a few types: they are looked up in a short list, many in a hash map.
class CTypeCounts {
public:
    int32_t Next(uint64_t nKey)
    {
        if (m_map.empty()) {
            for (auto& [nK, nCount] : m_few)
                if (nK == nKey) return nCount++;
            if (m_few.size() < 16) {
                m_few.push_back({nKey, 1});
                return 0;
            }
            for (const auto& [nK, nCount] : m_few) m_map[nK] = nCount;
        }
        return m_map[nKey]++;
    }
    int32_t Get(uint64_t nKey) const
    {
        if (m_map.empty()) {
            for (const auto& [nK, nCount] : m_few)
                if (nK == nKey) return nCount;
            return 0;
        }
        auto it = m_map.find(nKey);
        return it == m_map.end() ? 0 : it->second;
    }

private:
    std::vector<std::pair<uint64_t, int32_t>> m_few;
    std::unordered_map<uint64_t, int32_t> m_map;
};

// A pair of matched boxes, or a box of one tree alone.
struct ENTRY {
    const CBox* pA;
    const CBox* pB;
    int32_t nTypeIndex;
};

// The children of a matched pair, matched, and the walk's place among them.
struct FRAME {
    const CBox* pParentA;
    const CBox* pParentB;
    std::vector<ENTRY> entries;
    size_t nNext = 0;
    size_t nPathLength = 0;
    int nDepth = 1;
};

// The children of two matched boxes, matched: the first list's in its order,
// then the second list's that have no match.
void MatchChildren(const CBox* pA, const CBox* pB, std::vector<ENTRY>& out)
{
    // Lists that agree type for type are matched in one pass.
    CTypeCounts counts;
    const CBox* ca = pA->GetFirstChild();
    const CBox* cb = pB->GetFirstChild();
    for (; ca && cb && TypeKey(ca) == TypeKey(cb); ca = ca->GetNextSibling(), cb = cb->GetNextSibling())
        out.push_back({ca, cb, counts.Next(TypeKey(ca))});
    if (!ca && !cb) return;
    // Otherwise the rest goes by type and index among that type.
    std::unordered_map<uint64_t, std::vector<const CBox*>> mapB;
    CTypeCounts countsB = counts;
    for (const CBox* c = cb; c; c = c->GetNextSibling()) mapB[TypeKey(c)].push_back(c);
    for (const CBox* c = ca; c; c = c->GetNextSibling()) {
        uint64_t nKey = TypeKey(c);
        int32_t nIndex = counts.Next(nKey);
        auto it = mapB.find(nKey);
        int32_t nInRest = nIndex - countsB.Get(nKey);   // its index among the unmatched rest of B
        const CBox* pMatch = it != mapB.end() && nInRest >= 0 && (size_t)nInRest < it->second.size()
                                 ? it->second[(size_t)nInRest]
                                 : nullptr;
        out.push_back({c, pMatch, nIndex});
    }
    for (const CBox* c = cb; c; c = c->GetNextSibling()) {
        uint64_t nKey = TypeKey(c);
        int32_t nIndex = countsB.Next(nKey);
        if (nIndex >= counts.Get(nKey)) out.push_back({nullptr, c, nIndex});
    }
}

// The bytes of a box that are its own: its header and the payload before its
// first child (all of a leaf), within the file.
std::pair<int64_t, int64_t> OwnBytes(const CBox* p, const CByteReader* pReader)
{
    int64_t nStart = p->GetOffset64();
    int64_t nSize = std::max<int64_t>(p->GetSize64(), 0);
    int64_t nEnd = nSize > INT64_MAX - nStart ? INT64_MAX : nStart + nSize;
    if (const CBox* c = p->GetFirstChild()) nEnd = std::min(nEnd, std::max(c->GetOffset64(), nStart));
    nEnd = std::min(nEnd, pReader->GetSize());
    return {nStart, std::max(nStart, nEnd)};
}

// A box's bytes that no child of it holds (its size less its children's).
int64_t BytesOutsideChildren(const CBox* p)
{
    int64_t n = p->GetSize64();
    for (const CBox* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
        int64_t nChild = std::max<int64_t>(c->GetSize64(), 0);
        n = n < INT64_MIN + nChild ? INT64_MIN : n - nChild;
    }
    return n;
}

class CDiffWalk {
public:
    CDiffWalk(const BOX_DIFF_SIDE& a, const BOX_DIFF_SIDE& b, CBoxDiffSink& sink)
        : m_a(a), m_b(b), m_sink(sink), m_trailA(a.pReader), m_trailB(b.pReader)
    {
    }

    int64_t Run()
    {
        if (!m_a.pRoot || !m_b.pRoot) return 0;
        bool bFields = m_a.pReader && m_b.pReader;
        if (bFields) {
            m_trailA.Enter(m_a.pRoot, 0);
            m_trailB.Enter(m_b.pRoot, 0);
        }
        m_stack.emplace_back();
        m_stack.back().pParentA = m_a.pRoot;
        m_stack.back().pParentB = m_b.pRoot;
        MatchChildren(m_a.pRoot, m_b.pRoot, m_stack.back().entries);
        while (!m_stack.empty()) {
            FRAME& f = m_stack.back();
            if (f.nNext == f.entries.size()) {
                m_stack.pop_back();
                continue;
            }
            const ENTRY e = f.entries[f.nNext++];
            const int nDepth = f.nDepth;
            m_strPath.resize(f.nPathLength);
            const CBox* p = e.pA ? e.pA : e.pB;
            AppendTypePathStep(m_strPath, p->GetTypeBytes(), (size_t)p->GetTypeLength(), e.nTypeIndex);
            BOX_DIFFERENCE diff;
            diff.pA = e.pA;
            diff.pB = e.pB;
            diff.pstrPath = &m_strPath;
            diff.pParentA = f.pParentA;
            diff.pParentB = f.pParentB;
            if (!e.pA || !e.pB) {
                diff.eChange = e.pA ? EBoxChange::Removed : EBoxChange::Added;
                diff.nInside = CountDescendants(p);
                Report(diff);
                continue;
            }
            diff.eChange = EBoxChange::Changed;
            Compare(e.pA, e.pB, nDepth, bFields, diff.arrValues);
            if (!diff.arrValues.empty()) Report(diff);
            if (e.pA->GetFirstChild() || e.pB->GetFirstChild()) {
                FRAME child;
                child.pParentA = e.pA;
                child.pParentB = e.pB;
                child.nPathLength = m_strPath.size();
                child.nDepth = nDepth + 1;
                MatchChildren(e.pA, e.pB, child.entries);
                m_stack.push_back(std::move(child));   // f is not used after this
            }
        }
        return m_nDifferences;
    }

private:
    void Report(const BOX_DIFFERENCE& diff)
    {
        ++m_nDifferences;
        m_sink.OnDifference(diff);
    }

    void Compare(const CBox* pA, const CBox* pB, int nDepth, bool bFields, std::vector<BOX_VALUE_CHANGE>& out)
    {
        // A container that grew by what its children grew is told of in them.
        if (pA->GetDeclaredSize() != pB->GetDeclaredSize() &&
            !((pA->GetFirstChild() || pB->GetFirstChild()) && BytesOutsideChildren(pA) == BytesOutsideChildren(pB)))
            out.push_back({"size", std::to_string(pA->GetDeclaredSize()), std::to_string(pB->GetDeclaredSize())});
        if (pA->GetHeaderSize() != pB->GetHeaderSize())
            out.push_back({"header", std::to_string(pA->GetHeaderSize()), std::to_string(pB->GetHeaderSize())});
        if (pA->GetDamage() != pB->GetDamage() || pA->GetDamage() != EBoxDamage::None) {
            std::string strA = DescribeDamage(pA), strB = DescribeDamage(pB);
            if (strA != strB) out.push_back({"damage", strA.empty() ? "none" : strA, strB.empty() ? "none" : strB});
        }
        if (!bFields) return;
        FIELD_BOX boxA = m_trailA.Enter(pA, nDepth);
        FIELD_BOX boxB = m_trailB.Enter(pB, nDepth);
        // A decoder that reads no payload (free space) has no values to differ.
        auto reads = [](const FIELD_BOX& box) {
            return HasFieldDecoder(box) && FindFieldsOf(box.type, box.parent) != EFields::Nothing;
        };
        if (!reads(boxA) && !reads(boxB)) return;
        // Boxes of two sizes differ in their bytes: their fields tell how.
        auto [nStartA, nEndA] = OwnBytes(pA, m_a.pReader);
        auto [nStartB, nEndB] = OwnBytes(pB, m_b.pReader);
        bool bSized = pA->GetDeclaredSize() != pB->GetDeclaredSize();
        if (!bSized && FirstDifference(nStartA, nEndA, nStartB, nEndB) < 0) return;
        size_t nBefore = out.size();
        FIELD_RESULT fieldsA = DecodeBoxFields(m_a.pReader, boxA);
        FIELD_RESULT fieldsB = DecodeBoxFields(m_b.pReader, boxB);
        CompareFields(fieldsA, fieldsB, out);
        if (out.size() > nBefore || bSized) return;
        // The same values shown: the bytes may differ in the entries of a
        // table that the details leave out ("…"), which are values too; bytes
        // no field reads (reserved, a uuid box's data) are none.
        if (fieldsA.arrFields.size() != fieldsB.arrFields.size()) return;
        for (size_t i = 0; i < fieldsA.arrFields.size(); ++i) {
            const BOX_FIELD& f = fieldsA.arrFields[i];
            const BOX_FIELD& g = fieldsB.arrFields[i];
            if (f.strName != kSkippedEntries || f.bMissing || g.bMissing) continue;
            int64_t nAt = FirstDifference(f.nOffset, f.nOffset + f.nSize, g.nOffset, g.nOffset + g.nSize);
            if (nAt >= 0) {
                out.push_back({"bytes", std::to_string(f.nOffset - nStartA + nAt), std::string()});
                return;
            }
        }
    }

    // Where bytes nStartA to nEndA of the first file and nStartB to nEndB of
    // the second first differ, counted from their starts; -1 when they are
    // the same.
    int64_t FirstDifference(int64_t nStartA, int64_t nEndA, int64_t nStartB, int64_t nEndB)
    {
        const int64_t nLengthA = nEndA - nStartA, nLengthB = nEndB - nStartB;
        const int64_t nCommon = std::min(nLengthA, nLengthB);
        m_bufA.resize(kBlock);
        m_bufB.resize(kBlock);
        for (int64_t nAt = 0; nAt < nCommon; nAt += kBlock) {
            uint32_t n = (uint32_t)std::min<int64_t>(kBlock, nCommon - nAt);
            uint32_t nA = m_a.pReader->ReadAt(nStartA + nAt, m_bufA.data(), n);
            uint32_t nB = m_b.pReader->ReadAt(nStartB + nAt, m_bufB.data(), n);
            uint32_t nBoth = std::min(nA, nB);
            for (uint32_t i = 0; i < nBoth; ++i)
                if (m_bufA[i] != m_bufB[i]) return nAt + i;
            if (nA != n || nB != n) return nA == nB ? -1 : nAt + nBoth;
        }
        return nLengthA == nLengthB ? -1 : nCommon;
    }

    // The fields that differ, matched by name and their index among the fields
    // of that name; the header's size and type are told apart already.
    static void CompareFields(const FIELD_RESULT& a, const FIELD_RESULT& b, std::vector<BOX_VALUE_CHANGE>& out)
    {
        auto skip = [](const BOX_FIELD& f) {
            return f.strName == "size" || f.strName == "type" || f.strName == "largesize";
        };
        auto text = [](const BOX_FIELD& f) { return f.bMissing ? std::string("(missing)") : f.strValue; };
        // Most pairs have the same fields in the same order: compared one by one.
        if (a.arrFields.size() == b.arrFields.size() &&
            std::equal(a.arrFields.begin(), a.arrFields.end(), b.arrFields.begin(),
                       [](const BOX_FIELD& f, const BOX_FIELD& g) { return f.strName == g.strName; })) {
            for (size_t i = 0; i < a.arrFields.size(); ++i) {
                const BOX_FIELD& f = a.arrFields[i];
                const BOX_FIELD& g = b.arrFields[i];
                if (!skip(f) && (f.bMissing != g.bMissing || f.strValue != g.strValue))
                    out.push_back({f.strName, text(f), text(g)});
            }
            return;
        }
        std::unordered_map<std::string, std::vector<const BOX_FIELD*>> mapB;
        for (const BOX_FIELD& f : b.arrFields)
            if (!skip(f)) mapB[f.strName].push_back(&f);
        std::unordered_map<std::string, size_t> seenA;
        for (const BOX_FIELD& f : a.arrFields) {
            if (skip(f)) continue;
            size_t nIndex = seenA[f.strName]++;
            auto it = mapB.find(f.strName);
            if (it == mapB.end() || nIndex >= it->second.size()) {
                out.push_back({f.strName, text(f), std::string(), true, false});
                continue;
            }
            const BOX_FIELD& g = *it->second[nIndex];
            if (text(f) != text(g)) out.push_back({f.strName, text(f), text(g)});
        }
        std::unordered_map<std::string, size_t> seenB;
        for (const BOX_FIELD& g : b.arrFields) {
            if (skip(g)) continue;
            size_t nIndex = seenB[g.strName]++;
            auto it = seenA.find(g.strName);
            if (nIndex >= (it == seenA.end() ? 0 : it->second))
                out.push_back({g.strName, std::string(), text(g), false, true});
        }
    }

    static constexpr int64_t kBlock = 65536;
    static constexpr const char* kSkippedEntries = "\xe2\x80\xa6";   // the details' "…" field

    BOX_DIFF_SIDE m_a, m_b;
    CBoxDiffSink& m_sink;
    CFieldBoxTrail m_trailA, m_trailB;
    std::vector<FRAME> m_stack;
    std::string m_strPath;
    std::vector<unsigned char> m_bufA, m_bufB;
    int64_t m_nDifferences = 0;
};

}  // namespace

int64_t DiffBoxTrees(const BOX_DIFF_SIDE& a, const BOX_DIFF_SIDE& b, CBoxDiffSink& sink)
{
    return CDiffWalk(a, b, sink).Run();
}

const CBox* FindMatchingBox(const CBox* pBox, const CBox* pRootOther)
{
    if (!pBox || !pRootOther) return nullptr;
    std::vector<const CBox*> chain;
    for (const CBox* p = pBox; p->GetParent(); p = p->GetParent()) chain.push_back(p);
    const CBox* pAt = pRootOther;
    for (auto it = chain.rbegin(); it != chain.rend() && pAt; ++it) {
        uint64_t nKey = TypeKey(*it);
        int32_t nLeft = GetTypeIndex(*it);
        const CBox* c = pAt->GetFirstChild();
        for (; c; c = c->GetNextSibling())
            if (TypeKey(c) == nKey && nLeft-- == 0) break;
        pAt = c;
    }
    return pAt;
}

std::string DescribeValueChanges(const std::vector<BOX_VALUE_CHANGE>& arrValues)
{
    std::string str;
    for (const BOX_VALUE_CHANGE& v : arrValues) {
        if (!str.empty()) str += "; ";
        if (v.strName == "bytes") {
            str += "bytes differ from +" + v.strA;
            continue;
        }
        str += v.strName;
        str += ' ';
        str += v.bInA ? v.strA : std::string("(none)");
        str += " -> ";
        str += v.bInB ? v.strB : std::string("(none)");
    }
    return str;
}
