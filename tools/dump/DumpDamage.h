// SPDX-License-Identifier: Apache-2.0
// Whether a scanned file is damaged, in words, for --strict and --jsonl: a
// box the standard rules mark, boxes that the own rules found running past
// their parent, or top-level boxes that do not end where the file ends (a
// file cut short, bytes after the last box, a file with no box at all, an
// empty file). Told
// of the boxes one by one, from a streamed scan or a walk of a tree.
#pragma once
#include <cstdint>
#include <string>

#include "boxmodel/Box.h"

struct SCAN_RESULT;

class CDamageFinder {
public:
    // nFileLength -1: no file was scanned, nothing to say.
    explicit CDamageFinder(int64_t nFileLength) : m_nFileLength(nFileLength) {}
    // A box at nDepth (the root at 0). Cheap: told of millions of boxes.
    void OnBox(const CBox* pBox, int nDepth)
    {
        if (nDepth == 1) OnTopBox(pBox);
        if (pBox->GetDamage() != EBoxDamage::None && nDepth > 0 && m_strFirstDamage.empty()) OnDamagedBox(pBox);
    }
    // Empty when the file is sound; else why it is not ("a trak box at offset
    // 40 runs 32 bytes past its parent").
    std::string Describe(const SCAN_RESULT& scan) const;

private:
    void OnTopBox(const CBox* pBox);
    void OnDamagedBox(const CBox* pBox);

    int64_t m_nFileLength;
    int64_t m_nTopBoxes = 0;
    int64_t m_nTopEnd = 0;          // where the last top-level box ends
    std::string m_strFirstDamage;   // of the first box marked damaged
};
