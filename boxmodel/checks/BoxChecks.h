// SPDX-License-Identifier: Apache-2.0
// CheckBoxTree: what is wrong with a file against the standards (the rules
// of CheckRules.h), each finding pointing at its box and, where it can, at
// the bytes of the field at fault. One walk of the tree, a read of the few
// tables the rules compare, and the sample index for where the samples lie.
// The tree must follow the standard's rules (CStandardScan): the viewer's
// own rules find children where the format has none. A tree cut short by a damaged file is checked as far as it goes. A
// file with no box at its top level that the standards put there (ftyp,
// moov, mdat, ...; free space and uuid boxes go anywhere) is no ISO file:
// it gives no finding.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/checks/CheckRules.h"
#include "boxmodel/fields/FieldStop.h"

class CBox;
class CByteReader;

struct BOX_PROBLEM {
    ECheck eCheck;
    const CBox* pBox;            // the box it points at: a node of the tree checked, which must outlive it
    int64_t nFieldOffset = -1;   // the field at fault: its bytes in the file; -1 for the box as a whole
    int64_t nFieldSize = 0;
    std::string strDetail;       // what was found, the same in either language: "stsz 10, stts 9"
};

// Findings listed of one rule; the rest are counted, and one finding of
// ECheck::Unlisted on the root at the end tells how many there were.
constexpr int64_t kListedPerRule = 10000;

struct CHECK_RESULT {
    std::vector<BOX_PROBLEM> arrProblems;   // in file order, box by box
    // Every finding counts, listed or not.
    int64_t nErrors = 0;
    int64_t nWarnings = 0;
    int64_t nInfos = 0;
};

CHECK_RESULT CheckBoxTree(const CBox* pRoot, CByteReader* pReader);

inline const CHECK_RULE& RuleOf(const BOX_PROBLEM& problem) { return GetCheckRule(problem.eCheck); }
// The rule's message and the detail: "stts 的样本数与 stsz 不符：stsz 10, stts 9".
std::string DescribeProblem(const BOX_PROBLEM& problem, ETextLanguage eLanguage);
