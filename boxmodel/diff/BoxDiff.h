// SPDX-License-Identifier: Apache-2.0
// Two box trees compared. Boxes are matched by their place: the type path from
// the root, each type with its index among its siblings of that type
// (moov/trak[1]/mdia), as CBoxPathQuery reads it. A box of one tree without a
// match in the other is added or removed (what lies below it goes with it);
// a matched pair is changed when its size, header, damage or the field values
// of its type's decoder differ. Where a box lies does not count: a film
// remuxed with moov first has the same boxes. Nor does a container's size
// when it changed by just what its children's sizes did: they tell of it.
//
// The field values are read only where the two boxes' own bytes (the header
// and the payload before their children) differ, so two large films that
// agree cost two scans and a read of their tables. A difference in a table's
// entries that the details do not show (they give the first and last few)
// is named by where the bytes part; bytes that no field reads (free space, a
// uuid box's data, reserved bytes) are no value and no difference.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBox;
class CByteReader;

enum class EBoxChange : uint8_t { Added, Removed, Changed };

// One value that differs between the two boxes of a pair.
struct BOX_VALUE_CHANGE {
    std::string strName;   // "size", "header", "damage", a field's name, or "bytes"
    std::string strA;      // its value in the first tree, as the details show it
    std::string strB;
    bool bInA = true;      // false: the first box has no such field
    bool bInB = true;
};

struct BOX_DIFFERENCE {
    EBoxChange eChange;
    const CBox* pA;                  // null when added
    const CBox* pB;                  // null when removed
    const std::string* pstrPath;     // the type path, in the tree that holds the box
    const CBox* pParentA;            // the matched pair the box lies in (the roots at the top)
    const CBox* pParentB;
    int64_t nInside = 0;             // added or removed: the boxes below it
    std::vector<BOX_VALUE_CHANGE> arrValues;   // changed: what differs, in the order of the details
};

class CBoxDiffSink {
public:
    // Called in the order of the first tree, depth first; the boxes the second
    // tree adds follow those of their parent's that the first one has.
    virtual void OnDifference(const BOX_DIFFERENCE& diff) = 0;

protected:
    ~CBoxDiffSink() = default;
};

// A tree to compare: its root and the file's bytes (null: no field values
// are compared, only sizes, headers and damage).
struct BOX_DIFF_SIDE {
    const CBox* pRoot = nullptr;
    CByteReader* pReader = nullptr;
};

// Tells sink of every difference; returns how many there were.
int64_t DiffBoxTrees(const BOX_DIFF_SIDE& a, const BOX_DIFF_SIDE& b, CBoxDiffSink& sink);

// The box below pRootOther in pBox's place (the same type path), or null.
const CBox* FindMatchingBox(const CBox* pBox, const CBox* pRootOther);

// "size 1000 -> 1200; timescale 1000 -> 600": the values as one line.
std::string DescribeValueChanges(const std::vector<BOX_VALUE_CHANGE>& arrValues);
