// SPDX-License-Identifier: Apache-2.0
// FindInTree: the boxes of a scanned tree that a query finds, in file order.
// A type or a path finds boxes; a field search decodes every box (every entry
// of its tables, not only those the details show) and finds fields; a byte
// search reads the whole file in large blocks and finds where the pattern
// begins, each hit in the deepest box that holds it. Only a field search's
// decoders and a byte search read the file; neither keeps more than a hit
// list. A long search reports to the progress sink, which may stop it: the
// hits found so far stay.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/find/FindQuery.h"

class CBox;
class CByteReader;
class CScanProgress;

struct FIND_HIT {
    const CBox* pBox;        // the box found, or the one whose field or bytes matched
    int64_t nOffset;         // the bytes found: the box's header, the field's, the pattern's
    int64_t nSize;
    std::string strField;    // a field search: the field's name and value
    std::string strValue;
};

struct FIND_RESULT {
    EFindKind eKind = EFindKind::Type;   // what was looked for
    std::vector<FIND_HIT> arrHits;
    bool bMore = false;        // the search stopped at the most hits it keeps
    bool bCancelled = false;   // the progress sink stopped it
};

// Hits kept at most, so that a pattern of one zero byte costs no more.
constexpr size_t kMaxFindHits = 10000;

// The hits of query below pRoot, its file read through pReader (without
// one, field and byte searches find nothing).
FIND_RESULT FindInTree(const CFindQuery& query, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
                       size_t nMaxHits = kMaxFindHits);

// The searches FindInTree runs, one file each.
void FindFields(const CFindQuery& query, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
                size_t nMaxHits, FIND_RESULT& result);
void FindBytes(const std::string& strPattern, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
               size_t nMaxHits, FIND_RESULT& result);
