// SPDX-License-Identifier: Apache-2.0
// The field search: every box decoded in the walk's order, every entry of its
// tables through a window as large as the box can hold, the fields told to a
// sink one by one and none kept.
#include <algorithm>

#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/find/BoxFinder.h"

namespace {

class CFieldMatcher final : public CFieldSink {
public:
    CFieldMatcher(const CFindQuery& query, size_t nMaxHits, FIND_RESULT& result)
        : m_query(query), m_nMaxHits(nMaxHits), m_result(result)
    {
    }
    void SetBox(const CBox* pBox) { m_pBox = pBox; }
    void OnField(const BOX_FIELD& f) override
    {
        if (m_result.bMore || f.bMissing || !m_query.MatchesField(f.strName, f.strValue)) return;
        if (m_result.arrHits.size() >= m_nMaxHits) {
            m_result.bMore = true;
            return;
        }
        m_result.arrHits.push_back(FIND_HIT{m_pBox, f.nOffset, f.nSize, f.strName, f.strValue});
    }

private:
    const CFindQuery& m_query;
    size_t m_nMaxHits;
    FIND_RESULT& m_result;
    const CBox* m_pBox = nullptr;
};

}  // namespace

void FindFields(const CFindQuery& query, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
                size_t nMaxHits, FIND_RESULT& result)
{
    if (!pReader || !pRoot) return;
    const int64_t nFileSize = pReader->GetSize();
    CFieldMatcher matcher(query, nMaxHits, result);
    CFieldBoxTrail trail(pReader);
    FIELD_OPTIONS options;
    options.pSink = &matcher;
    options.nWindowTable = FIELD_OPTIONS::kEveryTable;
    ForEachBox(pRoot, [&](const CBox* p, int nDepth) {
        FIELD_BOX box = trail.Enter(p, nDepth);
        if (nDepth == 0 || result.bMore || result.bCancelled) return;
        if (pProgress && !pProgress->OnScanProgress(p->GetOffset64(), nFileSize)) {
            result.bCancelled = true;
            return;
        }
        // Every entry a table can hold in the bytes the box has in the file
        // (two of 4 bits a byte): a count that claims more costs no more.
        int64_t nHeld = std::max<int64_t>(0, std::min(box.nSize, nFileSize - box.nOffset));
        options.nWindowFirst = 0;
        options.nWindowCount = 2 * (uint64_t)nHeld + 64;
        matcher.SetBox(p);
        DecodeBoxFields(pReader, box, options);
    });
}
