// SPDX-License-Identifier: Apache-2.0
// Codec configurations beside avcC and hvcC, by version where they have one.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

// Packs codec configuration records by hand and checks that their bit fields, variable-length
// parts and version-dependent layouts come out under the right names. Many fields share a byte, so
// the inputs mix zero and nonzero neighbours, which makes a shift or mask that is off by a bit
// show up in the text. Records go through ExpectCases in tables; the alac configuration is decoded
// separately because its meaning depends on the parent box.
TEST(MediaConfigFields, VideoConfigurations)
{
    // In the second av1C, 0x28 is 001 01000, profile 1 and level 8, and 0x13 has the presence bit
    // set with 3 below it; no bytes remain, so there is no configOBUs line. The vpcC versions pack
    // differently: 0x82 in version 1 is depth 8, subsampling 1, range 0, while version 0 needs
    // 0xa2 (depth 10, colour space 2) and 0x13 (subsampling 1, transfer 1, range 1). In vvcC,
    // 0x0015 is nine bits of ols_idx, then 001, 01 and 01. The ccst word 0x7c000000 starts 0, 1,
    // 1111.
    FIELD_CASE cases[] = {
        // marker 1, version 1; profile 0, level 8; 4:2:0; no presentation delay.
        {"av1C", Box("av1C", U8(0x81) + U8(0x08) + U8(0x0c) + U8(0x00) + "\x0a\x0b"),
         "marker=1\nversion=1\nseq_profile=0\nseq_level_idx_0=8\nseq_tier_0=0\nhigh_bitdepth=0\ntwelve_bit=0\n"
         "monochrome=0\nchroma_subsampling_x=1\nchroma_subsampling_y=1\nchroma_sample_position=0\n"
         "initial_presentation_delay_present=0\nconfigOBUs=2 bytes: 0a 0b\n"},
        {"av1C with a presentation delay", Box("av1C", U8(0x81) + U8(0x28) + U8(0x40) + U8(0x13)),
         "marker=1\nversion=1\nseq_profile=1\nseq_level_idx_0=8\nseq_tier_0=0\nhigh_bitdepth=1\ntwelve_bit=0\n"
         "monochrome=0\nchroma_subsampling_x=0\nchroma_subsampling_y=0\nchroma_sample_position=0\n"
         "initial_presentation_delay_present=1\ninitial_presentation_delay_minus_one=3\n"},
        {"vpcC v1", FullBox("vpcC", 1, 0, U8(0) + U8(31) + U8(0x82) + U8(1) + U8(1) + U8(1) + U16(0)),
         "version=1\nflags=0x000000\nprofile=0\nlevel=31 (3.1)\nbitDepth=8\nchromaSubsampling=1\n"
         "videoFullRangeFlag=0\ncolourPrimaries=1\ntransferCharacteristics=1\nmatrixCoefficients=1\n"
         "codecInitializationDataSize=0\n"},
        {"vpcC v0", FullBox("vpcC", 0, 0, U8(2) + U8(10) + U8(0xa2) + U8(0x13) + U16(0)),
         "version=0\nflags=0x000000\nprofile=2\nlevel=10 (1.0)\nbitDepth=10\ncolorSpace=2\nchromaSubsampling=1\n"
         "transferFunction=1\nvideoFullRangeFlag=1\ncodecInitializationDataSize=0\n"},
        {"vvcC without a PTL record", FullBox("vvcC", 0, 0, U8(0xfe) + U8(0)),
         "version=0\nflags=0x000000\nLengthSizeMinusOne=3\nptl_present_flag=0\nnum_of_arrays=0\n"},
        // One sublayer, 1 byte of constraints, Main 10 level 51, then a DCI
        // array (no count) and an SPS array.
        {"vvcC with a PTL record and arrays",
         FullBox("vvcC", 0, 0, U8(0xff) + U16(0x0015) + U8(0x5f) + U8(0x01) + U8(0x02) + U8(51) + U8(0x00) + U8(0) +
                                   U16(64) + U16(48) + U16(0) + U8(2) + U8(0x8d) + U16(1) + "\xaa" + U8(0x0f) +
                                   U16(1) + U16(2) + "\xbb\xcc"),
         "version=0\nflags=0x000000\nLengthSizeMinusOne=3\nptl_present_flag=1\nols_idx=0\nnum_sublayers=1\n"
         "constant_frame_rate=1\nchroma_format_idc=1\nbit_depth_minus8=2\nnum_bytes_constraint_info=1\n"
         "general_profile_idc=1\ngeneral_tier_flag=0\ngeneral_level_idc=51\ngeneral_constraint_info=1 byte: 00\n"
         "ptl_num_sub_profiles=0\nmax_picture_width=64\nmax_picture_height=48\navg_frame_rate=0\nnum_of_arrays=2\n"
         "array[0].array_completeness=1\narray[0].NAL_unit_type=13 (DCI)\narray[0].nalUnit[0]=1 byte: aa\n"
         "array[1].array_completeness=0\narray[1].NAL_unit_type=15 (SPS)\narray[1].numNalus=1\n"
         "array[1].nalUnit[0]=2 bytes: bb cc\n"},
        {"lhvC", Box("lhvC", U8(1) + U16(0xf000) + U8(0xfc) + U8(0x0f) + U8(0)),
         "configurationVersion=1\nmin_spatial_segmentation_idc=0\nparallelismType=0\nnumTemporalLayers=1\n"
         "temporalIdNested=1\nlengthSizeMinusOne=3\nnumOfArrays=0\n"},
        {"clli", Box("clli", U16(1000) + U16(400)), "max_content_light_level=1000\nmax_pic_average_light_level=400\n"},
        {"ccst", FullBox("ccst", 0, 0, U32(0x7c000000)),
         "version=0\nflags=0x000000\nall_ref_pics_intra=0\nintra_pred_used=1\nmax_ref_per_pic=15\n"},
    };
    // The DCI array in vvcC goes straight from its header byte 0x8d to a NAL unit length; reading
    // a count there would take that length for it and misplace the SPS array behind it.
    ExpectCases(cases);
}

// The audio records differ from the video ones in that several are bit streams whose fields cross
// byte boundaries, and one is little-endian. Some values are stored one lower than they are, or
// scaled, and the expected text shows which are converted: FLAC channels and sample size are, the
// dec3 substream count is not.
TEST(MediaConfigFields, AudioConfigurations)
{
    // OutputGain is signed in 1/256 steps: 0xff00 is -256, shown as -1. In dac3 the rate code
    // takes 00 from 0x3c and 011 from 0x60, giving 3. num_ind_sub 0 means one substream. FLAC
    // packs 20 bits of rate (0x0bb80, 48000), 3 of channels less one, 5 of sample size less one
    // and 36 of total samples into eight bytes. The dmlp rate is the upper 15 bits of 0x1f41,
    // 4000. The iacb size is LEB128: 0x82 0x01 is 2 + 1 * 128 = 130, and the text prints 16 bytes
    // before the dots.
    FIELD_CASE cases[] = {
        {"dOps, mapping family 0", Box("dOps", U8(0) + U8(2) + U16(312) + U32(48000) + U16(0) + U8(0)),
         "Version=0\nOutputChannelCount=2\nPreSkip=312\nInputSampleRate=48000\nOutputGain=0\nChannelMappingFamily=0\n"},
        {"dOps, mapping family 1", Box("dOps", U8(0) + U8(3) + U16(312) + U32(48000) + U16(0xff00) + U8(1) + U8(2) +
                                                   U8(1) + U8(0) + U8(2) + U8(1)),
         "Version=0\nOutputChannelCount=3\nPreSkip=312\nInputSampleRate=48000\nOutputGain=-1\n"
         "ChannelMappingFamily=1\nStreamCount=2\nCoupledCount=1\nChannelMapping=0 2 1\n"},
        // 48 kHz, bsid 8, bsmod 0, 3/2 with LFE, 384 kbit/s.
        {"dac3", Box("dac3", std::string("\x10\x3c\x60", 3)),
         "fscod=0\nbsid=8\nbsmod=0\nacmod=7\nlfeon=1\nbit_rate_code=3\n"},
        {"dec3, one substream with a dependent one",
         Box("dec3", U16((1536 << 3) | 0) + std::string("\x20\x0f\x03\x00", 4)),
         "data_rate=1536\nnum_ind_sub=0\nind_sub[0].fscod=0\nind_sub[0].bsid=16\nind_sub[0].asvc=0\n"
         "ind_sub[0].bsmod=0\nind_sub[0].acmod=7\nind_sub[0].lfeon=1\nind_sub[0].num_dep_sub=1\n"
         "ind_sub[0].chan_loc=0x100\n"},
        {"dac4", Box("dac4", std::string("\x20\xa4\x01", 3)),
         "ac4_dsi_version=1\nbitstream_version=2\nfs_index=1 (48000 Hz)\nframe_rate_index=2\nn_presentations=1\n"},
        {"dfLa with its stream information",
         FullBox("dfLa", 0, 0, U8(0x80) + U8(0) + U16(34) + U16(4096) + U16(4096) + Zeros(3) + Zeros(3) +
                                   std::string("\x0b\xb8\x00\xf0\x00\x00\x3e\x80", 8) + Zeros(16)),
         "version=0\nflags=0x000000\nblock[0].last_metadata_block_flag=1\nblock[0].block_type=0 (STREAMINFO)\n"
         "block[0].length=34\nmin_blocksize=4096\nmax_blocksize=4096\nmin_framesize=0\nmax_framesize=0\n"
         "sample_rate=48000\nchannels=1\nbits_per_sample=16\ntotal_samples=16000\n"
         "md5=16 bytes: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
        {"dmlp", Box("dmlp", U32(0x12345678) + U16(0x1f41) + U32(0)), "format_info=0x12345678\npeak_data_rate=4000\n"},
        {"iacb", Box("iacb", U8(1) + U8(0x82) + U8(0x01) + std::string(130, 'x')),
         "configurationVersion=1\nconfigOBUs_size=130\n"
         "configOBUs=130 bytes: 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 ...\n"},
        {"mhaC", Box("mhaC", U8(1) + U8(13) + U8(6) + U16(2) + "\x01\x02"),
         "configurationVersion=1\nmpegh3daProfileLevelIndication=13\nreferenceChannelLayout=6\n"
         "mpegh3daConfigLength=2\nmpegh3daConfig=2 bytes: 01 02\n"},
        {"wfex, little-endian", Box("wfex", std::string("\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00", 16)),
         "wFormatTag=1\nnChannels=2\nnSamplesPerSec=44100\nnAvgBytesPerSec=176400\nnBlockAlign=4\nwBitsPerSample=16\n"},
    };
    // The wfex row relies on byte order: 44 ac 00 00 is 44100 with the lowest byte first, and
    // 176400 is that rate times the block align of 4.
    ExpectCases(cases);
    // Inside its sample entry 'alac' is the decoder's configuration.
    CDecoded alac = Decode(FullBox("alac", 0, 0, U32(4096) + U8(0) + U8(16) + U8(40) + U8(10) + U8(14) + U8(2) +
                                                     U16(255) + U32(0) + U32(0) + U32(44100)),
                           Below("alac"));
    // Sample entry and configuration share the type alac, so the parent tells them apart. Zero for
    // maxFrameBytes and avgBitRate is printed as a plain number, and the differing small values of
    // pb, mb and kb would reveal swapped bytes.
    EXPECT_EQ(alac.Payload(), "version=0\nflags=0x000000\nframeLength=4096\ncompatibleVersion=0\nbitDepth=16\npb=40\n"
                              "mb=10\nkb=14\nnumChannels=2\nmaxRun=255\nmaxFrameBytes=0\navgBitRate=0\nsampleRate=44100\n");
}
