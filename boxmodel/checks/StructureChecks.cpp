// SPDX-License-Identifier: Apache-2.0
// The structure rules: damage, the boxes a container must hold and how many,
// boxes where their container may not hold them, undefined full-box
// versions, the order at the top level.
#include <cstring>
#include <string>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/TypeText.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/checks/CheckContext.h"
#include "boxmodel/checks/CheckedRows.h"

namespace {

// The children a container must (or may only once) hold: any of the codes in
// pszAlternatives ("stco,co64") counts.
struct CHILD_COUNT {
    const char* pszParent;   // "root": the top level of a file
    const char* pszAlternatives;
    int nMin;
    int nMax;   // -1: any number
    ECheck eMissing = ECheck::RequiredMissing;
};

// From the "Quantity" lines of ISO/IEC 14496-12's box definitions.
constexpr CHILD_COUNT kChildCounts[] = {
    {"root", "ftyp", 0, 1},
    {"root", "moov", 0, 1},
    {"moov", "mvhd", 1, 1},
    {"moov", "mvex", 0, 1},
    {"trak", "tkhd", 1, 1},
    {"trak", "mdia", 1, 1},
    {"trak", "edts", 0, 1},
    {"edts", "elst", 0, 1},
    {"mdia", "mdhd", 1, 1},
    {"mdia", "hdlr", 1, 1},
    {"mdia", "minf", 1, 1},
    {"minf", "stbl", 1, 1},
    {"stbl", "stsd", 1, 1},
    {"stbl", "stts", 1, 1},
    {"stbl", "ctts", 0, 1},
    {"stbl", "stss", 0, 1},
    {"stbl", "stsc", 1, 1},
    {"stbl", "stsz,stz2", 1, 1},
    {"stbl", "stco,co64", 1, 1},
    {"mvex", "mehd", 0, 1},
    {"mvex", "trex", 1, -1},
    {"moof", "mfhd", 1, 1},
    {"traf", "tfhd", 1, 1},
    {"traf", "tfdt", 0, 1},
    {"mfra", "mfro", 1, 1, ECheck::RandomAccessOffsetMissing},
};

bool IsAlternative(const char* pszAlternatives, const char* pType)
{
    for (const char* p = pszAlternatives; *p; p += p[4] ? 5 : 4)
        if (std::memcmp(p, pType, 4) == 0) return true;
    return false;
}

void CheckChildCounts(CCheckContext& ctx, const CBox* pBox, const char* pParentType)
{
    for (const CHILD_COUNT& rule : kChildCounts) {
        if (std::memcmp(rule.pszParent, pParentType, 4) != 0) continue;
        int n = 0;
        const CBox* pSecond = nullptr;
        for (const CBox* p = pBox->GetFirstChild(); p; p = p->GetNextSibling()) {
            if (!IsAlternative(rule.pszAlternatives, p->GetTypeBytes())) continue;
            if (++n == rule.nMax + 1) pSecond = p;
        }
        std::string strWhat(rule.pszAlternatives);
        for (char& c : strWhat)
            if (c == ',') c = '/';
        if (n < rule.nMin)
            ctx.Add(rule.eMissing, pBox, strWhat);
        else if (pSecond)
            ctx.Add(ECheck::TooMany, pSecond,
                    std::to_string(n) + " " + strWhat + ", at most " + std::to_string(rule.nMax));
    }
}

void CheckDamage(CCheckContext& ctx, const CBox* pBox)
{
    switch (pBox->GetDamage()) {
    case EBoxDamage::None: break;
    case EBoxDamage::SmallerThanHeader:
        ctx.Add(ECheck::SmallerThanHeader, pBox, "size " + std::to_string(pBox->GetDeclaredSize()),
                pBox->GetOffset64(), 4);
        break;
    case EBoxDamage::PastParent: ctx.Add(ECheck::PastParent, pBox, std::string(), pBox->GetOffset64(), 4); break;
    case EBoxDamage::SizeZeroInside: ctx.Add(ECheck::SizeZeroInside, pBox, std::string(), pBox->GetOffset64(), 4); break;
    }
}

void CheckPlace(CCheckContext& ctx, const CBox* pBox, const BOX_ROW& row, const char* pParentType)
{
    if (MaySitIn(row, pParentType)) return;
    // A parent that reads every child its own way takes any code: a track
    // reference's type, a metadata item's name.
    if (const BOX_ROW* pParentRow = FindBoxRow(pParentType))
        if (pParentRow->eFieldsOfChild != EFields::None || pParentRow->eChildrenOfChild != EChildStart::None) return;
    bool bSure = IsCheckedRow(row.szType) && (std::memcmp(pParentType, "root", 4) == 0 || IsCheckedRow(pParentType));
    std::string strParent = std::memcmp(pParentType, "root", 4) == 0 ? "the top level" : FormatTypeText(pParentType, 4);
    ctx.Add(bSure ? ECheck::Misplaced : ECheck::MisplacedMaybe, pBox,
            FormatTypeText(pBox->GetTypeBytes(), 4) + " in " + strParent + ", allowed in " + row.pszIn);
}

void CheckVersion(CCheckContext& ctx, const CBox* pBox, const BOX_ROW& row)
{
    if (!IsFullBoxRow(row)) return;
    int64_t nAt = pBox->GetOffset64() + pBox->GetHeaderSize();
    if (nAt >= BoxEndInParents(pBox)) return;   // too small: its damage is the finding
    unsigned char nVersion = 0;
    if (ctx.GetReader()->ReadAt(nAt, &nVersion, 1) != 1) return;
    if (IsVersionDefined(row, nVersion)) return;
    ctx.Add(IsCheckedRow(row.szType) ? ECheck::VersionUnknown : ECheck::VersionUnknownMaybe, pBox,
            "version " + std::to_string(nVersion), nAt, 1);
}

// ftyp (styp) first, a moov unless the file is a media segment, and where the moov lies.
void CheckTopLevel(CCheckContext& ctx)
{
    const CBox* pRoot = ctx.GetRoot();
    const CBox* pFileType = nullptr;
    const CBox* pMovie = nullptr;
    const CBox* pFirstData = nullptr;
    const CBox* pLarge = nullptr;   // the first box the file type must come before
    bool bFragments = false;
    bool bMeta = false;   // a HEIF file: items of a meta box in place of tracks
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) {
        bool bType = IsType(p, "ftyp") || IsType(p, "styp");
        if (bType && !pFileType) {
            pFileType = p;
            if (pLarge) ctx.Add(ECheck::FileTypeNotFirst, p, FormatTypeText(pLarge->GetTypeBytes(), 4) + " before it");
        }
        if (!pLarge && (IsType(p, "moov") || IsType(p, "moof") || IsType(p, "mdat") || IsType(p, "mfra") ||
                        IsType(p, "sidx")))
            pLarge = p;
        if (IsType(p, "moov") && !pMovie) pMovie = p;
        if (IsType(p, "mdat") && !pFirstData) pFirstData = p;
        if (IsType(p, "moof")) bFragments = true;
        if (IsType(p, "meta")) bMeta = true;
    }
    if (!pFileType && pMovie) ctx.Add(ECheck::FileTypeMissing, pMovie);
    // A media segment (moof without moov) stands alone.
    if (!pMovie && !bFragments && !bMeta && pFirstData) ctx.Add(ECheck::MovieMissing, pFirstData);
    if (pMovie && pFirstData && pFirstData->GetOffset64() < pMovie->GetOffset64() && !bFragments &&
        pFirstData->GetSize64() > pFirstData->GetHeaderSize())
        ctx.Add(ECheck::NotFastStart, pMovie);
}

}  // namespace

void CheckStructure(CCheckContext& ctx)
{
    CheckTopLevel(ctx);
    CheckChildCounts(ctx, ctx.GetRoot(), "root");
    ForEachBox(ctx.GetRoot(), [&ctx](const CBox* pBox, int nDepth) {
        if (nDepth == 0) return;
        CheckDamage(ctx, pBox);
        const CBox* pParent = pBox->GetParent();
        const char* pParentType = nDepth == 1 || !pParent ? "root" : pParent->GetTypeBytes();
        if (const BOX_ROW* pRow = FindBoxRow(pBox->GetTypeBytes())) {
            CheckPlace(ctx, pBox, *pRow, pParentType);
            CheckVersion(ctx, pBox, *pRow);
        }
        if (pBox->GetFirstChild() || FindBoxRow(pBox->GetTypeBytes()))
            CheckChildCounts(ctx, pBox, pBox->GetTypeBytes());
    });
}
