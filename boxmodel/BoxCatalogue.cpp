// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxCatalogue.h"

#include <cstring>

#include "boxmodel/BoxCatalogueRows.h"

namespace {

using catalogue_rows::kRows;
// Answers what a four-byte box code means from one constant table, found through a hash index the
// compiler builds. BuildIndex places each code in kIndex and FindBoxRow probes it the same way, so
// both must keep to SlotOf and the same step to the next slot. The look-ups above that combine a
// row with the parent's type or the track's handler, since one code can be read differently in
// different places.
constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t CodeOfRow(const BOX_ROW& row)
{
    return ((uint32_t)(unsigned char)row.szType[0] << 24) | ((uint32_t)(unsigned char)row.szType[1] << 16) |
           ((uint32_t)(unsigned char)row.szType[2] << 8) | (uint32_t)(unsigned char)row.szType[3];
}

// Every box of a scan looks its type up, most of them twice (its own and its
// parent's): an open-addressed hash of the codes, built by the compiler, a
// few times as many slots as rows so that a look-up is mostly one probe.
constexpr int kSlotBits = 11;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint16_t kEmpty = 0xFFFF;
// With 2048 slots this allows at most 512 rows. It also guarantees empty slots, which end a failed
// probe, and keeps row numbers clear of kEmpty.
static_assert(kRowCount * 4 <= kSlotMask + 1, "the index wants more slots");

struct SLOT {
    uint32_t nCode;
    uint16_t nRow;
};

struct CODE_INDEX {
    SLOT slots[kSlotMask + 1];
    int nDuplicates;
};

constexpr uint32_t SlotOf(uint32_t nCode)
{
    // The product wraps to 32 bits and its top 11 are kept, so the result is 0 to 2047 without a
    // mask.
    return (nCode * 2654435761u) >> (32 - kSlotBits);
}

constexpr CODE_INDEX BuildIndex()
{
    CODE_INDEX index{};
    for (SLOT& s : index.slots) s = SLOT{0, kEmpty};
    for (size_t i = 0; i < kRowCount; ++i) {
        uint32_t nCode = CodeOfRow(kRows[i]);
        uint32_t n = SlotOf(nCode);
        while (index.slots[n].nRow != kEmpty && index.slots[n].nCode != nCode) n = (n + 1) & kSlotMask;
        // The probe stops at an empty slot or at the same code, so a taken slot here means a
        // repeat, which the assertion below turns into a build error.
        if (index.slots[n].nRow != kEmpty) ++index.nDuplicates;
        else index.slots[n] = SLOT{nCode, (uint16_t)i};
    }
    return index;
}

constexpr CODE_INDEX kIndex = BuildIndex();
static_assert(kIndex.nDuplicates == 0, "two rows of the catalogue hold the same code");

bool IsType(const char* p, const char* pszCode)
{
    return std::memcmp(p, pszCode, 4) == 0;
}

const BOX_ROW* ParentRow(const char* pParentType)
{
    return pParentType ? FindBoxRow(pParentType) : nullptr;
}

}  // namespace

BOX_ROWS GetBoxRows()
{
    return BOX_ROWS{kRows, kRows + kRowCount};
}

const BOX_ROW* FindBoxRow(uint32_t nCode)
{
    for (uint32_t n = SlotOf(nCode);; n = (n + 1) & kSlotMask) {
        const SLOT& s = kIndex.slots[n];
        // Emptiness is tested first because an empty slot holds code 0 and would otherwise match a
        // look-up of 0.
        if (s.nRow == kEmpty) return nullptr;
        if (s.nCode == nCode) return &kRows[s.nRow];
    }
}

CHILD_START FindChildStart(const char* pType, const char* pParentType)
{
    const BOX_ROW* pRow = FindBoxRow(pType);
    // An empty szBelow means no special case. A matching parent with eChildrenBelow None falls
    // through to the later rules, whereas FindFieldsOf returns eFieldsBelow even when it is None.
    if (pRow && pParentType && pRow->szBelow[0] && pRow->eChildrenBelow != EChildStart::None &&
        IsType(pParentType, pRow->szBelow))
        return CHILD_START{pRow->eChildrenBelow, 0};
    const BOX_ROW* pParent = ParentRow(pParentType);
    if (pParent && pParent->eChildrenOfChild != EChildStart::None) return CHILD_START{pParent->eChildrenOfChild, 0};
    if (!pRow) return CHILD_START{EChildStart::None, 0};
    return CHILD_START{pRow->eChildren, pRow->nSkip};
}

EEntryKind FindEntryKind(const char* pType, const char* pHandler)
{
    if (pHandler && IsType(pHandler, "vide")) return EEntryKind::Visual;
    if (pHandler && IsType(pHandler, "soun")) return EEntryKind::Audio;
    const BOX_ROW* pRow = FindBoxRow(pType);
    return pRow ? pRow->eEntry : EEntryKind::None;
}

EFields FindFieldsOf(const char* pType, const char* pParentType)
{
    const BOX_ROW* pRow = FindBoxRow(pType);
    if (pRow && pParentType && pRow->szBelow[0] && IsType(pParentType, pRow->szBelow)) return pRow->eFieldsBelow;
    const BOX_ROW* pParent = ParentRow(pParentType);
    if (pParent && pParent->eFieldsOfChild != EFields::None) return pParent->eFieldsOfChild;
    return pRow ? pRow->eFields : EFields::None;
}

bool MaySitIn(const BOX_ROW& row, const char* pParentType)
{
    const BOX_ROW* pParent = ParentRow(pParentType);
    EEntryKind eKind = pParent ? pParent->eEntry : EEntryKind::None;
    bool bMay = false;
    ForEachContainer(row, [&](const char* p, size_t n) {
        // Tokens are not zero-terminated, so the length selects each comparison. "*entry" accepts
        // a parent of whatever kind but None, visual and audio included.
        if (n == 1 && *p == '*') bMay = true;
        else if (n == 4) bMay = bMay || (pParentType && std::memcmp(p, pParentType, 4) == 0);
        else if (n == 6 && std::memcmp(p, "*entry", 6) == 0) bMay = bMay || eKind != EEntryKind::None;
        else if (n == 6 && std::memcmp(p, "*audio", 6) == 0) bMay = bMay || eKind == EEntryKind::Audio;
        else if (n == 7 && std::memcmp(p, "*visual", 7) == 0) bMay = bMay || eKind == EEntryKind::Visual;
    });
    return bMay;
}
