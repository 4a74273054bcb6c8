// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpDamage.h"

#include "boxmodel/BoxDamage.h"
#include "boxmodel/ScanFile.h"
#include "tools/dump/TypeText.h"

// Collects evidence of damage while boxes go by, then words the first reason that applies. OnBox
// passes on the top-level boxes and the first damaged one; Describe weighs these against the scan
// result and the file's length.
void CDamageFinder::OnTopBox(const CBox* p)
{
    ++m_nTopBoxes;
    int64_t nSize = p->GetSize64();
    // Capped at INT64_MAX where the sum would overflow. Each call replaces the last end, so
    // top-level boxes must arrive in file order.
    m_nTopEnd = nSize > INT64_MAX - p->GetOffset64() ? INT64_MAX : p->GetOffset64() + nSize;
}

void CDamageFinder::OnDamagedBox(const CBox* p)
{
    std::string strType;
    AppendEscapedType(strType, p->GetTypeBytes(), (size_t)p->GetTypeLength());
    m_strFirstDamage =
        "a box of type '" + strType + "' at offset " + std::to_string(p->GetOffset64()) + ": " + DescribeDamage(p);
}

std::string CDamageFinder::Describe(const SCAN_RESULT& scan) const
{
    // The most specific reason wins: a marked box, then cut levels, then the file's length.
    if (!m_strFirstDamage.empty()) return m_strFirstDamage;
    if (scan.nCutLevels > 0)
        return std::to_string(scan.nCutLevels) +
               (scan.nCutLevels == 1 ? " box runs past its parent" : " boxes run past their parent") +
               " (the first at offset " + std::to_string(scan.nFirstCutOffset) + ")";
    if (m_nFileLength < 0) return std::string();   // not scanned
    if (m_nFileLength == 0) return "the file is empty";
    if (m_nTopBoxes == 0) return "no box found in its " + FormatThousands(m_nFileLength) + " bytes";
    // Boxes ending at 960 in a file of 1000 bytes leave 40.
    if (m_nTopEnd < m_nFileLength)
        return "its boxes end at offset " + std::to_string(m_nTopEnd) + ", " +
               FormatThousands(m_nFileLength - m_nTopEnd) + " bytes before the end of the file";
    if (m_nTopEnd > m_nFileLength)
        return "its last box runs " + FormatThousands(m_nTopEnd - m_nFileLength) + " bytes past the end of the file";
    return std::string();
}
