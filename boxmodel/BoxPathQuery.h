// SPDX-License-Identifier: Apache-2.0
// CBoxPathQuery: a box path as a user types it, read strictly, so that a typo
// is refused instead of naming some other box. Two forms:
//
//   /1/0/2             child indexes from the root, as the tree's path texts
//                      have them: "/" and a decimal index, again and again;
//                      no sign, space, leading zero or empty index
//   moov/trak[1]/mdia  box types from the root, each with its index among its
//                      siblings of that type, from 0 like the indexes above
//                      (trak is trak[0]); type bytes as the dump tool writes
//                      them: printable ASCII, "\\" for a backslash, "\xNN"
//                      for any other byte and for / [ ]
//
// The empty path names the root. (The tree bar's CBox::FindByPath reads its
// own path texts leniently; this is for what people type.)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBox;

// The type path of pBox, as Parse reads it back: "moov/trak[1]/mdia" ("" for
// the root), each type written as the dump tool writes it, with / [ ] as \xNN
// and a type of digits alone with its first byte as \xNN.
std::string FormatTypePath(const CBox* pBox);
// Appends one step: "/" when strPath is not empty, the type's nBytes bytes,
// and "[nIndex]" unless nIndex is 0.
void AppendTypePathStep(std::string& strPath, const char* pType, size_t nBytes, int32_t nIndex);
// The index of pBox among its parent's children of its type (0 for the first,
// and for the root).
int32_t GetTypeIndex(const CBox* pBox);

class CBoxPathQuery {
public:
    // False, and why in *pstrError, when the path is malformed.
    bool Parse(const std::string& strPath, std::string* pstrError);
    // The box the parsed path names below pRoot (pRoot itself for the empty
    // path), or null when there is none.
    const CBox* Find(const CBox* pRoot) const;

    // The same box found as a streamed scan passes it (ScanWalk.h): told of
    // every box from the root on (the root at depth 0), says which one the
    // path names, as Find would.
    class CStreamMatch {
    public:
        explicit CStreamMatch(const CBoxPathQuery& query) : m_query(query) {}
        // True when pBox, entered at nDepth as child nIndex of the box
        // entered last at nDepth - 1, is the box the path names.
        bool Enter(const CBox* pBox, int nDepth, int32_t nIndex);

    private:
        const CBoxPathQuery& m_query;
        size_t m_nMatched = 0;        // steps matched by the open boxes: the last one is at that depth
        int64_t m_nOfType = 0;        // children of that type seen below it so far
        bool m_bOver = false;         // the box was found, or cannot be any more
    };

private:
    struct STEP {
        bool bByType = false;
        std::string strType;   // the type's bytes, as its box shows them
        int32_t nIndex = 0;    // among all children, or among those of the type
    };

    std::vector<STEP> m_arrSteps;
};
