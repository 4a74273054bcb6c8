// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxDamage.h"

#include <string>

#include "boxmodel/Box.h"

std::string FormatThousands(int64_t n)
{
    std::string strDigits = std::to_string(n < 0 ? -(uint64_t)n : (uint64_t)n);
    std::string str;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        if (i > 0 && (strDigits.size() - i) % 3 == 0) str += ',';
        str += strDigits[i];
    }
    return n < 0 ? "-" + str : str;
}

int64_t BytesPastParent(const CBox* pBox)
{
    const CBox* pParent = pBox ? pBox->GetParent() : nullptr;
    if (!pParent) return 0;
    // A declared size may be as large as 64 bits hold: the sums saturate.
    int64_t nParentEnd, nEnd;
    if (__builtin_add_overflow(pParent->GetOffset64(), pParent->GetSize64(), &nParentEnd)) nParentEnd = INT64_MAX;
    if (__builtin_add_overflow(pBox->GetOffset64(), pBox->GetSize64(), &nEnd)) nEnd = INT64_MAX;
    return nEnd > nParentEnd ? nEnd - nParentEnd : 0;
}

std::string DescribeDamage(const CBox* pBox)
{
    if (!pBox) return std::string();
    switch (pBox->GetDamage()) {
    case EBoxDamage::SmallerThanHeader:
        return "its size " + FormatThousands(pBox->GetSize64()) + " is smaller than its " +
               std::to_string(pBox->GetHeaderSize()) + "-byte header";
    case EBoxDamage::PastParent: return "runs " + FormatThousands(BytesPastParent(pBox)) + " bytes past its parent";
    default: return std::string();
    }
}
