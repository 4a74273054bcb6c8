// SPDX-License-Identifier: Apache-2.0
// CBoxDiffIndex: the differences of two trees kept by box, for a picture or a
// list that marks them: each box's mark, and what differs in a changed pair.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "boxmodel/diff/BoxDiff.h"

class CBoxDiffIndex final : public CBoxDiffSink {
public:
    enum class EMark : uint8_t {
        None,
        Changed,   // a pair whose values differ
        Added,     // in the second tree only, or below such a box
        Removed,   // in the first tree only, or below such a box
        Holds,     // a box with differences below it
    };

    void OnDifference(const BOX_DIFFERENCE& diff) override;

    // The mark of a box of either tree.
    EMark MarkOf(const CBox* pBox) const;
    // The difference told of pBox (changed, added or removed), or null; the
    // path is kept with it.
    const BOX_DIFFERENCE* Find(const CBox* pBox) const;
    int64_t GetCount() const { return (int64_t)m_diffs.size(); }
    const std::vector<BOX_DIFFERENCE>& GetDifferences() const { return m_diffs; }

private:
    void MarkHolders(const CBox* pFrom);

    std::vector<BOX_DIFFERENCE> m_diffs;   // pstrPath points into m_paths
    std::vector<std::unique_ptr<std::string>> m_paths;
    std::unordered_map<const CBox*, size_t> m_mapDiffs;
    std::unordered_map<const CBox*, bool> m_mapHolders;
};
