// SPDX-License-Identifier: Apache-2.0
// Video codec configurations beside avcC and hvcC: AV1, VP8/VP9, VVC and
// layered HEVC; HDR light levels and mastering displays; coding constraints.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

// The first four bytes are taken as one 32-bit number, first byte on top. AddBits gets the shift
// and then the width, and nAt + n names the byte that holds the bits: seq_profile at shift 21 lies
// in bits 23 to 21, so in byte 1.
void DecodeAv1Configuration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "marker", 4, b, nAt)) return;
    out.AddBits("marker", b, 31, 1, nAt, 1);
    out.AddBits("version", b, 24, 7, nAt, 1);
    out.AddBits("seq_profile", b, 21, 3, nAt + 1, 1);
    out.AddBits("seq_level_idx_0", b, 16, 5, nAt + 1, 1);
    out.AddBits("seq_tier_0", b, 15, 1, nAt + 2, 1);
    out.AddBits("high_bitdepth", b, 14, 1, nAt + 2, 1);
    out.AddBits("twelve_bit", b, 13, 1, nAt + 2, 1);
    out.AddBits("monochrome", b, 12, 1, nAt + 2, 1);
    out.AddBits("chroma_subsampling_x", b, 11, 1, nAt + 2, 1);
    out.AddBits("chroma_subsampling_y", b, 10, 1, nAt + 2, 1);
    out.AddBits("chroma_sample_position", b, 8, 2, nAt + 2, 1);
    // The low four bits count as a delay only when bit 4 is set. A last byte of 0x13 has the flag
    // set and shows 3, which stands for a delay of 4; with 0x03 only the flag is shown, as 0.
    if (out.AddBits("initial_presentation_delay_present", b, 4, 1, nAt + 3, 1))
        out.AddBits("initial_presentation_delay_minus_one", b, 0, 4, nAt + 3, 1);
    // What is left of the box belongs to configOBUs; when nothing is left, no empty field is
    // added.
    if (!cur.AtEnd()) out.Bytes(cur, "configOBUs", (uint64_t)cur.GetLeft());
}

void DecodeVpConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    out.Unsigned(cur, "profile", 1);
    // The level is stored as ten times its number: 41 is shown with (4.1).
    if (auto nLevel = out.Unsigned(cur, "level", 1))
        out.Append(FormatText(" (%u.%u)", (unsigned)(*nLevel / 10), (unsigned)(*nLevel % 10)));
    uint64_t b;
    int64_t nAt;
    // Version 0 packs five values into two bytes, while later ones use one byte and then three
    // whole bytes for the colour description. In the later layout 0x82 gives bitDepth 8,
    // chromaSubsampling 1 and videoFullRangeFlag 0.
    if (h->nVersion == 0) {
        // The first draft: the colour space beside the bit depth.
        if (!out.Take(cur, "bitDepth", 2, b, nAt)) return;
        out.AddBits("bitDepth", b, 12, 4, nAt, 1);
        out.AddBits("colorSpace", b, 8, 4, nAt, 1);
        out.AddBits("chromaSubsampling", b, 4, 4, nAt + 1, 1);
        out.AddBits("transferFunction", b, 1, 3, nAt + 1, 1);
        out.AddBits("videoFullRangeFlag", b, 0, 1, nAt + 1, 1);
    } else {
        if (!out.Take(cur, "bitDepth", 1, b, nAt)) return;
        out.AddBits("bitDepth", b, 4, 4, nAt, 1);
        out.AddBits("chromaSubsampling", b, 1, 3, nAt, 1);
        out.AddBits("videoFullRangeFlag", b, 0, 1, nAt, 1);
        out.Unsigned(cur, "colourPrimaries", 1);
        out.Unsigned(cur, "transferCharacteristics", 1);
        out.Unsigned(cur, "matrixCoefficients", 1);
    }
    // The size is tested twice: it may not have been read at all, and a size of zero adds no data
    // field.
    auto nSize = out.Unsigned(cur, "codecInitializationDataSize", 2);
    if (nSize && *nSize) out.Bytes(cur, "codecInitializationData", *nSize);
}

void DecodeVvcConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "LengthSizeMinusOne", 1, b, nAt)) return;
    out.AddBits("LengthSizeMinusOne", b, 1, 2, nAt, 1);
    // Everything in this block is in the box only when the flag is set. Otherwise the NAL arrays
    // follow the first byte directly.
    if (out.AddBits("ptl_present_flag", b, 0, 1, nAt, 1)) {
        // The four values fill these 16 bits exactly, 9 + 3 + 2 + 2, so b must be taken once and
        // split before the next Take overwrites it.
        if (!out.Take(cur, "ols_idx", 2, b, nAt)) return;
        out.AddBits("ols_idx", b, 7, 9, nAt, 2);
        uint64_t nSublayers = out.AddBits("num_sublayers", b, 4, 3, nAt, 2);
        out.AddBits("constant_frame_rate", b, 2, 2, nAt, 2);
        out.AddBits("chroma_format_idc", b, 0, 2, nAt, 2);
        if (!out.Take(cur, "bit_depth_minus8", 1, b, nAt)) return;
        out.AddBits("bit_depth_minus8", b, 5, 3, nAt, 1);
        // The profile, tier and level record.
        if (!out.Take(cur, "num_bytes_constraint_info", 1, b, nAt)) return;
        // Six bits are kept, so the constraint info is at most 63 bytes long. Its length is needed
        // before the profile and level bytes that stand between the two.
        uint64_t nConstraint = out.AddBits("num_bytes_constraint_info", b, 0, 6, nAt, 1);
        if (!out.Take(cur, "general_profile_idc", 1, b, nAt)) return;
        out.AddBits("general_profile_idc", b, 1, 7, nAt, 1);
        out.AddBits("general_tier_flag", b, 0, 1, nAt, 1);
        out.Unsigned(cur, "general_level_idc", 1);
        if (nConstraint && !out.Bytes(cur, "general_constraint_info", nConstraint)) return;
        uint64_t nPresent = 0;
        // With 0 or 1 sublayers there is no flag byte, and reading one would shift every later
        // field. The test also keeps nSublayers - 1 from wrapping below zero in the shift.
        if (nSublayers > 1) {
            if (!out.Take(cur, "ptl_sublayer_level_present_flag", 1, b, nAt)) return;
            out.Add("ptl_sublayer_level_present_flag", HexText(b, 2), nAt, 1);
            // The flags stand at the top of the byte, highest sublayer first; the shift brings the
            // one for sublayer 0 down to bit 0. With 3 sublayers and a byte of 0x80, 0x80 >> 6 is
            // 2, so sublayer 1 has a level and sublayer 0 has none.
            nPresent = b >> (8 - (nSublayers - 1));
        }
        // Levels are stored from the highest sublayer down. The index is signed so that 0 or 1
        // sublayers start it below zero and the loop does not run.
        for (int i = (int)nSublayers - 2; i >= 0; --i)
            if ((nPresent >> i) & 1) out.Unsigned(cur, EntryName("sublayer_level_idc", (uint64_t)i).c_str(), 1);
        auto nSub = out.Unsigned(cur, "ptl_num_sub_profiles", 1);
        if (!nSub) return;
        // The stop test ends the loop when the data runs out before the count does.
        for (uint64_t j = 0; j < *nSub && !out.IsStopped(); ++j)
            out.Hex(cur, EntryName("general_sub_profile_idc", j).c_str(), 4);
        out.Unsigned(cur, "max_picture_width", 2);
        out.Unsigned(cur, "max_picture_height", 2);
        out.Unsigned(cur, "avg_frame_rate", 2);
    }
    // The results of several reads above are not looked at, so the stopped state is checked once
    // here before the arrays are decoded.
    if (!out.IsStopped()) AddNalArrays(out, cur, ENalArrays::Vvc);
}

void DecodeLhevcConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // This record starts with its version byte and has no version and flags header, unlike the VVC
    // one.
    if (!out.Unsigned(cur, "configurationVersion", 1)) return;
    uint64_t b;
    int64_t nAt;
    // Only the low 12 of the 16 bits are the value; the upper four are left out.
    if (out.Take(cur, "min_spatial_segmentation_idc", 2, b, nAt))
        out.AddBits("min_spatial_segmentation_idc", b, 0, 12, nAt, 2);
    if (out.Take(cur, "parallelismType", 1, b, nAt)) out.AddBits("parallelismType", b, 0, 2, nAt, 1);
    // This byte carries lengthSizeMinusOne and comes just before the arrays, so if it cannot be
    // taken, the arrays are not tried.
    if (!out.Take(cur, "numTemporalLayers", 1, b, nAt)) return;
    out.AddBits("numTemporalLayers", b, 3, 3, nAt, 1);
    out.AddBits("temporalIdNested", b, 2, 1, nAt, 1);
    out.AddBits("lengthSizeMinusOne", b, 0, 2, nAt, 1);
    AddNalArrays(out, cur, ENalArrays::Hevc);
}

void DecodeContentLightLevel(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // Both values follow the box header directly; no FullBox call belongs here.
    out.Unsigned(cur, "max_content_light_level", 2);
    out.Unsigned(cur, "max_pic_average_light_level", 2);
}

void DecodeMasteringDisplayColourVolume(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // Each primary is an x and y pair of two bytes each. With the white point and the two
    // luminances the whole record is 24 bytes.
    for (int c = 0; c < 3 && !out.IsStopped(); ++c) {
        out.Unsigned(cur, EntryName("display_primaries_x", (uint64_t)c).c_str(), 2);
        out.Unsigned(cur, EntryName("display_primaries_y", (uint64_t)c).c_str(), 2);
    }
    out.Unsigned(cur, "white_point_x", 2);
    out.Unsigned(cur, "white_point_y", 2);
    out.Unsigned(cur, "max_display_mastering_luminance", 4);
    out.Unsigned(cur, "min_display_mastering_luminance", 4);
}

void DecodeCodingConstraints(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "all_ref_pics_intra", 4, b, nAt)) return;
    // Four bytes are taken though the three values end at bit 26. All of them lie in the first
    // byte, which is why each is placed at nAt with a size of 1.
    out.AddBits("all_ref_pics_intra", b, 31, 1, nAt, 1);
    out.AddBits("intra_pred_used", b, 30, 1, nAt, 1);
    out.AddBits("max_ref_per_pic", b, 26, 4, nAt, 1);
}

void DecodeRequiredBoxTypes(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The list has no count: it runs while a whole four-byte type is left, so one to three
    // trailing bytes are not read. The cap of 64 entries bounds the output for a very large box.
    for (uint64_t i = 0; cur.GetLeft() >= 4 && i < 64; ++i)
        out.FourCC(cur, EntryName("required_box_types", i).c_str());
}

void DecodeStereoViewInformation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "eye_views", 1, b, nAt)) return;
    // The flags are single bits from bit 3 down: 0x03 means that both the right and the left eye
    // view are present, with neither reversed order nor additional views.
    out.AddBits("eye_views_reversed", b, 3, 1, nAt, 1);
    out.AddBits("has_additional_views", b, 2, 1, nAt, 1);
    out.AddBits("has_right_eye_view", b, 1, 1, nAt, 1);
    out.AddBits("has_left_eye_view", b, 0, 1, nAt, 1);
}

void DecodeHeroEye(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // Values above 2 are shown as the bare number.
    if (auto n = out.Unsigned(cur, "hero_eye_indicator", 1))
        out.Append(*n == 0 ? " (none)" : *n == 1 ? " (left)" : *n == 2 ? " (right)" : "");
}

void DecodeStereoBaseline(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // The unit is appended to the field just added, so it is written only when that field could be
    // read.
    if (out.Unsigned(cur, "baseline_value", 4)) out.Append(" (micrometres)");
}

void DecodeDisparityAdjustment(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The value is read as signed, so a negative adjustment keeps its sign.
    if (out.FullBox(cur)) out.Signed(cur, "disparity_adjustment", 4);
}

void DecodeProjectionInformation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FullBox(cur)) out.FourCC(cur, "projection_kind");
}
