// SPDX-License-Identifier: Apache-2.0
// The decoder configuration records of H.264 (avcC) and HEVC (hvcC).
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Decodes H.264 and HEVC configuration records field by field, moving one cursor forward and
// adding what it reads to a field list. Both begin with a fixed header. AVC then holds separately
// counted lists of NAL units, while HEVC holds arrays that each carry a unit type, and
// AddNalArrays walks the VVC form of these too. All the lists end in AddNalUnits, which steps over
// each unit by its length even when it is not shown. The name lookups give null for a value they
// don't list, and the field then keeps its bare number.
const char* AvcProfileName(uint64_t n)
{
    switch (n) {
    case 44: return "CAVLC 4:4:4 Intra";
    case 66: return "Baseline";
    case 77: return "Main";
    case 88: return "Extended";
    case 100: return "High";
    case 110: return "High 10";
    case 122: return "High 4:2:2";
    case 244: return "High 4:4:4 Predictive";
    default: return nullptr;
    }
}

const char* HevcProfileName(uint64_t n)
{
    switch (n) {
    case 1: return "Main";
    case 2: return "Main 10";
    case 3: return "Main Still Picture";
    case 4: return "Rext";
    case 5: return "High Throughput";
    case 9: return "SCC";
    default: return nullptr;
    }
}

const char* HevcNalName(uint64_t n)
{
    switch (n) {
    case 32: return "VPS";
    case 33: return "SPS";
    case 34: return "PPS";
    case 39: return "prefix SEI";
    case 40: return "suffix SEI";
    default: return nullptr;
    }
}

const char* VvcNalName(uint64_t n)
{
    switch (n) {
    case 12: return "OPI";
    case 13: return "DCI";
    case 14: return "VPS";
    case 15: return "SPS";
    case 16: return "PPS";
    case 17: return "prefix APS";
    case 18: return "suffix APS";
    case 23: return "prefix SEI";
    case 24: return "suffix SEI";
    default: return nullptr;
    }
}

// The name goes onto the field added last, so this must run before another field is added. Null
// leaves that field as it is.
void AppendName(CFieldList& out, const char* pszName)
{
    if (pszName) out.Append(std::string(" (") + pszName + ")");
}

}  // namespace

// nCount NAL units, each a 16-bit length and its bytes. Counts are at most
// 65535 and each unit takes two bytes or more, so the walk stays in
// proportion to the box.
void AddNalUnits(CFieldList& out, CFieldCursor& cur, uint64_t nCount, const std::string& strName)
{
    CEntryWalk walk(out, nCount, cur.GetPos());
    for (uint64_t i = 0; i < nCount; ++i) {
        bool bShown = walk.IsShown(i, cur.GetPos());
        std::string strEntry = EntryName(strName.c_str(), i);
        uint64_t nLength;
        int64_t nAt;
        // The length is read for hidden units too, since it is the only way to find where the next
        // unit starts.
        if (!out.Take(cur, (strEntry + ".length").c_str(), 2, nLength, nAt)) return;
        if (bShown) {
            if (!out.Bytes(cur, strEntry.c_str(), nLength)) return;
            walk.Shown(i, cur.GetPos());
        } else if (!cur.Skip(nLength)) {
            out.AddMissing(strEntry, cur, cur.GetPos(), nLength);
            return;
        }
    }
    // Reached only when all nCount units were passed; a unit cut short returns earlier and has
    // been reported by then.
    walk.Finish(cur.GetPos());
}

namespace {

// A VVC array of a decoding capability or operating point holds one unit
// and no count.
bool IsCountless(ENalArrays eKind, uint64_t nType)
{
    return eKind == ENalArrays::Vvc && (nType == 12 || nType == 13);
}

// Walks over one array of NAL units that is not shown.
bool SkipNalArray(CFieldList& out, CFieldCursor& cur, const std::string& strArray, ENalArrays eKind)
{
    int64_t nAt = cur.GetPos();
    // A copy from the array's first byte, so that a shortfall anywhere inside is reported against
    // the whole array and not against the unit where reading broke off.
    CFieldCursor before = cur;
    uint64_t nType = 0, nNalus = 1;
    // The type is masked to 5 bits because the countless case exists for VVC alone. For such an
    // array nNalus keeps its initial 1 and no count is read.
    if (!cur.ReadUnsigned(1, nType) || (!IsCountless(eKind, nType & 0x1f) && !cur.ReadUnsigned(2, nNalus))) {
        out.AddMissing(strArray, before, nAt, 3);
        return false;
    }
    for (uint64_t j = 0; j < nNalus; ++j) {
        uint64_t nLength = 0;
        if (!cur.ReadUnsigned(2, nLength) || !cur.Skip(nLength)) {
            // The size needed is given as one byte more than was walked: if 10 bytes were passed
            // before the failure, 11 are reported.
            out.AddMissing(strArray, before, nAt, (uint64_t)(cur.GetPos() - nAt) + 1);
            return false;
        }
    }
    return true;
}

}  // namespace

void DecodeAvcConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.Unsigned(cur, "configurationVersion", 1)) return;
    auto nProfile = out.Unsigned(cur, "AVCProfileIndication", 1);
    if (!nProfile) return;
    AppendName(out, AvcProfileName(*nProfile));
    out.Hex(cur, "profile_compatibility", 1);
    // The level is stored as ten times its number: 31 is shown as 3.1.
    if (auto nLevel = out.Unsigned(cur, "AVCLevelIndication", 1))
        out.Append(FormatText(" (%u.%u)", (unsigned)(*nLevel / 10), (unsigned)(*nLevel % 10)));
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "lengthSizeMinusOne", 1, b, nAt)) return;
    out.AddBits("lengthSizeMinusOne", b, 0, 2, nAt, 1);
    if (!out.Take(cur, "numOfSequenceParameterSets", 1, b, nAt)) return;
    // The count is the low five bits, so there are at most 31 units: 0xe1 gives 1. The picture
    // parameter sets below use a whole byte for theirs.
    uint64_t nSps = out.AddBits("numOfSequenceParameterSets", b, 0, 5, nAt, 1);
    AddNalUnits(out, cur, nSps, "sequenceParameterSetNALUnit");
    // AddNalUnits returns nothing, so the list's stopped state tells whether it got through. Going
    // on after a failure would take the next count from the wrong place.
    if (out.IsStopped()) return;
    auto nPps = out.Unsigned(cur, "numOfPictureParameterSets", 1);
    if (!nPps) return;
    AddNalUnits(out, cur, *nPps, "pictureParameterSetNALUnit");
    // The High profiles add chroma and bit depth, often left out by writers.
    if (out.IsStopped() || cur.AtEnd()) return;
    if (*nProfile != 100 && *nProfile != 110 && *nProfile != 122 && *nProfile != 144) return;
    if (!out.Take(cur, "chroma_format", 1, b, nAt)) return;
    out.AddBits("chroma_format", b, 0, 2, nAt, 1);
    if (!out.Take(cur, "bit_depth_luma_minus8", 1, b, nAt)) return;
    // The depth is stored less 8, and shown as stored: 2 stands for 10 bits.
    out.AddBits("bit_depth_luma_minus8", b, 0, 3, nAt, 1);
    if (!out.Take(cur, "bit_depth_chroma_minus8", 1, b, nAt)) return;
    out.AddBits("bit_depth_chroma_minus8", b, 0, 3, nAt, 1);
    if (auto nExt = out.Unsigned(cur, "numOfSequenceParameterSetExt", 1))
        AddNalUnits(out, cur, *nExt, "sequenceParameterSetExtNALUnit");
}

void DecodeHevcConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.Unsigned(cur, "configurationVersion", 1)) return;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "general_profile_idc", 1, b, nAt)) return;
    // One byte holds three fields, each picked by its lowest bit and its width. 0x21 gives profile
    // space 0, tier flag 1 and profile 1, which is named Main.
    out.AddBits("general_profile_space", b, 6, 2, nAt, 1);
    out.AddBits("general_tier_flag", b, 5, 1, nAt, 1);
    AppendName(out, HevcProfileName(out.AddBits("general_profile_idc", b, 0, 5, nAt, 1)));
    out.Hex(cur, "general_profile_compatibility_flags", 4);
    out.Hex(cur, "general_constraint_indicator_flags", 6);
    // The level is stored as thirty times its number: 93 gives 93 / 30 = 3 and 93 % 30 / 3 = 1,
    // shown as 3.1.
    if (auto nLevel = out.Unsigned(cur, "general_level_idc", 1))
        out.Append(FormatText(" (%u.%u)", (unsigned)(*nLevel / 30), (unsigned)(*nLevel % 30 / 3)));
    if (out.Take(cur, "min_spatial_segmentation_idc", 2, b, nAt))
        out.AddBits("min_spatial_segmentation_idc", b, 0, 12, nAt, 2);
    if (out.Take(cur, "parallelismType", 1, b, nAt)) out.AddBits("parallelismType", b, 0, 2, nAt, 1);
    if (out.Take(cur, "chromaFormat", 1, b, nAt)) out.AddBits("chromaFormat", b, 0, 2, nAt, 1);
    if (out.Take(cur, "bitDepthLumaMinus8", 1, b, nAt)) out.AddBits("bitDepthLumaMinus8", b, 0, 3, nAt, 1);
    if (out.Take(cur, "bitDepthChromaMinus8", 1, b, nAt)) out.AddBits("bitDepthChromaMinus8", b, 0, 3, nAt, 1);
    out.Unsigned(cur, "avgFrameRate", 2);
    // The last byte before the arrays. 0x0f splits into constantFrameRate 0, numTemporalLayers 1,
    // temporalIdNested 1 and lengthSizeMinusOne 3, which means 4-byte NAL lengths in the samples.
    if (!out.Take(cur, "lengthSizeMinusOne", 1, b, nAt)) return;
    out.AddBits("constantFrameRate", b, 6, 2, nAt, 1);
    out.AddBits("numTemporalLayers", b, 3, 3, nAt, 1);
    out.AddBits("temporalIdNested", b, 2, 1, nAt, 1);
    out.AddBits("lengthSizeMinusOne", b, 0, 2, nAt, 1);
    AddNalArrays(out, cur, ENalArrays::Hevc);
}

void AddNalArrays(CFieldList& out, CFieldCursor& cur, ENalArrays eKind)
{
    auto nArrays = out.Unsigned(cur, eKind == ENalArrays::Vvc ? "num_of_arrays" : "numOfArrays", 1);
    if (!nArrays) return;
    // Arrays are shown like table entries; those not shown are walked over.
    const int nTypeBits = eKind == ENalArrays::Vvc ? 5 : 6;
    CEntryWalk walk(out, *nArrays, cur.GetPos());
    for (uint64_t i = 0; i < *nArrays && !out.IsStopped(); ++i) {
        std::string strArray = EntryName("array", i);
        if (!walk.IsShown(i, cur.GetPos())) {
            // A hidden array must still be passed unit by unit, because no total size is stored
            // for it.
            if (!SkipNalArray(out, cur, strArray, eKind)) return;
            continue;
        }
        uint64_t b;
        int64_t nAt;
        if (!out.Take(cur, (strArray + ".NAL_unit_type").c_str(), 1, b, nAt)) return;
        out.AddBits((strArray + ".array_completeness").c_str(), b, 7, 1, nAt, 1);
        uint64_t nType = out.AddBits((strArray + ".NAL_unit_type").c_str(), b, 0, nTypeBits, nAt, 1);
        AppendName(out, eKind == ENalArrays::Vvc ? VvcNalName(nType) : HevcNalName(nType));
        uint64_t nNalus = 1;
        if (!IsCountless(eKind, nType)) {
            auto n = out.Unsigned(cur, (strArray + ".numNalus").c_str(), 2);
            if (!n) return;
            nNalus = *n;
        }
        AddNalUnits(out, cur, nNalus, strArray + ".nalUnit");
        walk.Shown(i, cur.GetPos());
    }
    walk.Finish(cur.GetPos());
}
