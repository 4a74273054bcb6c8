// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxDamage.h"

#include <string>

#include "boxmodel/Box.h"

std::string FormatThousands(int64_t n)
{
    // Negating as unsigned gives INT64_MIN its magnitude without signed overflow.
    std::string strDigits = std::to_string(n < 0 ? -(uint64_t)n : (uint64_t)n);
    std::string str;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 1234567, before the 2 and
        // the 5.
        if (i > 0 && (strDigits.size() - i) % 3 == 0) str += ',';
        str += strDigits[i];
    }
    return n < 0 ? "-" + str : str;
}

namespace {

// A box's end; a declared size may be as large as 64 bits hold: the sum saturates.
int64_t EndOf(const CBox* pBox)
{
    int64_t nEnd;
    if (__builtin_add_overflow(pBox->GetOffset64(), pBox->GetSize64(), &nEnd)) nEnd = INT64_MAX;
    return nEnd;
}

// Damaged parents given up on when looking for where the bytes of a level end.
constexpr int kMaxDamagedParents = 64;

}  // namespace

int64_t BytesPastParent(const CBox* pBox)
{
    const CBox* pParent = pBox ? pBox->GetParent() : nullptr;
    if (!pParent) return 0;
    // A parent that itself runs past its own parent holds only the bytes up
    // to that one's end (a film cut short: up to the end of the file).
    for (int i = 0; pParent->GetDamage() == EBoxDamage::PastParent && pParent->GetParent(); ++i) {
        if (i == kMaxDamagedParents) return -1;
        pParent = pParent->GetParent();
    }
    int64_t nParentEnd = EndOf(pParent), nEnd = EndOf(pBox);
    return nEnd > nParentEnd ? nEnd - nParentEnd : 0;
}

std::string DescribeDamage(const CBox* pBox)
{
    if (!pBox) return std::string();
    switch (pBox->GetDamage()) {
    case EBoxDamage::SmallerThanHeader:
        return "its size " + FormatThousands(pBox->GetSize64()) + " is smaller than its " +
               std::to_string(pBox->GetHeaderSize()) + "-byte header";
    case EBoxDamage::PastParent: {
        int64_t nPast = BytesPastParent(pBox);
        if (nPast < 0) return "runs past its parent";
        return "runs " + FormatThousands(nPast) + " bytes past its parent";
    }
    case EBoxDamage::SizeZeroInside: return "its size 0 is allowed only for the last box at the top level";
    default: return std::string();
    }
}
