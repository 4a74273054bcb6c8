// SPDX-License-Identifier: Apache-2.0
// CBoxProblems: what the checks (boxmodel/checks) found in a document's file,
// each finding on a box of the document's tree, which it holds. A tree of the
// viewer's own rules is checked through a scan by the standard's (the checks
// read boxes where the standard puts them), and each finding is put on the
// box of the same offset and type in the document's tree, or the deepest
// that holds its offset. As marks of the pictures: a red outline on a box
// with an error, an orange one on a box with a warning.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "boxmodel/BoxTreeRef.h"
#include "boxmodel/checks/BoxChecks.h"
#include "document/BoxMap.h"

class CByteReader;

class CBoxProblems final : public CBoxMapMarks {
public:
    // The findings on pTree's file, read through pReader (both not null).
    static std::shared_ptr<const CBoxProblems> Check(const CBoxTreeRef& pTree, CByteReader* pReader);

    const CBoxTreeRef& GetTree() const { return m_pTree; }
    // In the walk's order; each pBox a node of GetTree().
    const std::vector<BOX_PROBLEM>& GetProblems() const { return m_result.arrProblems; }
    int64_t GetErrorCount() const { return m_result.nErrors; }
    int64_t GetWarningCount() const { return m_result.nWarnings; }
    // The worst error or warning on pBox; false when it has neither.
    bool GetWorst(const CBox* pBox, ESeverity* peSeverity) const;
    bool GetMark(const CBox* pBox, BOXMAP_MARK* pMark) const override;

private:
    CBoxTreeRef m_pTree;
    CHECK_RESULT m_result;
    std::unordered_map<const CBox*, ESeverity> m_mapWorst;
};

// The outlines of boxes with an error and with a warning.
constexpr COLORREF kErrorOutline = RGB(230, 0, 0);
constexpr COLORREF kWarningOutline = RGB(240, 140, 0);
