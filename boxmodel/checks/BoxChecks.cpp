// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/checks/BoxChecks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/checks/CheckContext.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

// Runs the groups of checks over a box tree and gathers their findings into one result.
// CheckBoxTree builds a context that refers to that result, and the checks report through Add,
// which counts by severity and caps the list. CheckMovie goes before CheckFragments because the
// context carries the movie's track IDs to the fragments' checks. Sorting and the closing note on
// unlisted findings come last.
int64_t CCheckContext::GetFileSize() const { return m_pReader->GetSize(); }

void CCheckContext::Add(ECheck eCheck, const CBox* pBox, std::string strDetail, int64_t nFieldOffset,
                        int64_t nFieldSize)
{
    // Counted before the cap below is tested, so the totals include findings that are never
    // listed.
    switch (GetCheckRule(eCheck).eSeverity) {
    case ESeverity::Error: ++m_result.nErrors; break;
    case ESeverity::Warning: ++m_result.nWarnings; break;
    case ESeverity::Info: ++m_result.nInfos; break;
    }
    // A file of a million faulty boxes costs a count past the first ones.
    if (m_arrListed[(size_t)eCheck]++ >= kListedPerRule) {
        // The counter starts at 0, so findings 1 to 10000 of a rule are listed and number 10001 is
        // the first to end here.
        ++m_nUnlisted;
        return;
    }
    m_result.arrProblems.push_back(BOX_PROBLEM{eCheck, pBox, nFieldOffset, nFieldSize, std::move(strDetail)});
}

// Searches the listed findings one by one; a finding dropped by the cap is not seen.
bool CCheckContext::HasFinding(const CBox* pBox) const
{
    for (const BOX_PROBLEM& problem : m_result.arrProblems)
        if (problem.pBox == pBox) return true;
    return false;
}

const CBox* FindChild(const CBox* pBox, const char* pszType)
{
    for (const CBox* p = pBox->GetFirstChild(); p; p = p->GetNextSibling())
        if (IsType(p, pszType)) return p;
    return nullptr;
}

int32_t CountChildren(const CBox* pBox, const char* pszType)
{
    int32_t n = 0;
    for (const CBox* p = pBox->GetFirstChild(); p; p = p->GetNextSibling()) n += IsType(p, pszType) ? 1 : 0;
    return n;
}

int64_t BoxEndInParents(const CBox* pBox)
{
    int64_t nEnd = INT64_MAX;
    // The root has no parent and sets no limit, so calling this on the root gives INT64_MAX. A box
    // at 100 of size 50 inside a parent at 80 of size 40 gives min(150, 120) = 120.
    for (const CBox* p = pBox; p && p->GetParent(); p = p->GetParent()) {
        int64_t nOffset = p->GetOffset64(), nSize = p->GetSize64();
        // A damaged size near the 64-bit limit would overflow the sum, so the end is held at
        // INT64_MAX.
        int64_t nBoxEnd = nSize > INT64_MAX - nOffset ? INT64_MAX : nOffset + nSize;
        nEnd = std::min(nEnd, nBoxEnd);
    }
    return nEnd;
}

CDecodedBox::CDecodedBox(CCheckContext& ctx, const CBox* pBox)
    : m_result(DecodeBoxFields(ctx.GetReader(), MakeFieldBox(pBox, ctx.GetReader())))
{
}

bool CDecodedBox::Number(const char* pszName, uint64_t* pnValue, FIELD_AT* pAt) const
{
    const BOX_FIELD* pField = FindField(m_result, pszName);
    // On any false return neither *pnValue nor *pAt has been touched.
    if (!pField || pField->bMissing || pField->strValue.empty()) return false;
    const char* psz = pField->strValue.c_str();
    // strtoull would accept a minus sign and wrap "-1" to a huge value, so a digit must come
    // first. Text after the digits is ignored.
    if (*psz < '0' || *psz > '9') return false;
    char* pEnd = nullptr;
    *pnValue = std::strtoull(psz, &pEnd, 10);
    if (pAt) *pAt = FIELD_AT{pField->nOffset, pField->nSize};
    return true;
}

namespace {

// Whether some box at the top level is one the standards put there: a file
// of none of them is no ISO file, and nothing to check against them.
bool IsIsoFile(const CBox* pRoot)
{
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) {
        const BOX_ROW* pRow = FindBoxRow(p->GetTypeBytes());
        if (pRow && MaySitIn(*pRow, "root") && std::strcmp(pRow->pszIn, "*") != 0) return true;
    }
    return false;
}

}  // namespace

CHECK_RESULT CheckBoxTree(const CBox* pRoot, CByteReader* pReader)
{
    CHECK_RESULT result;
    if (!pRoot || !pReader || !IsIsoFile(pRoot)) return result;
    CCheckContext ctx(pRoot, pReader, result);
    CheckStructure(ctx);
    CheckMovie(ctx);
    CheckFragments(ctx);
    CheckSamples(ctx);
    // Box by box in file order, the walk's findings before the tables' for the same box.
    std::stable_sort(result.arrProblems.begin(), result.arrProblems.end(),
                     [](const BOX_PROBLEM& a, const BOX_PROBLEM& b) {
                         return a.pBox->GetOffset64() < b.pBox->GetOffset64();
                     });
    // Added after the sort so that it stays last although it points at the root, and without Add
    // so that it changes no count.
    if (ctx.GetUnlisted() > 0)
        result.arrProblems.push_back(BOX_PROBLEM{ECheck::Unlisted, pRoot, -1, 0,
                                                 std::to_string(ctx.GetUnlisted()) + " (at most " +
                                                     std::to_string(kListedPerRule) + " of a rule listed)"});
    return result;
}

std::string DescribeProblem(const BOX_PROBLEM& problem, ETextLanguage eLanguage)
{
    const CHECK_RULE& rule = RuleOf(problem);
    bool bChinese = eLanguage == ETextLanguage::Chinese;
    std::string str = bChinese ? rule.pszMessage : rule.pszEnglish;
    if (!problem.strDetail.empty()) str += (bChinese ? "：" : ": ") + problem.strDetail;
    return str;
}
