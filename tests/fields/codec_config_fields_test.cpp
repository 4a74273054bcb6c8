// SPDX-License-Identifier: Apache-2.0
// H.264 and HEVC decoder configuration records, MPEG-4 descriptors in esds
// and iods, and descriptor lengths that lie.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// Writes the length as a single byte, whose high bit would announce another length byte. Bodies
// must therefore stay below 128 bytes; the longer form is written out by hand where a test needs
// it.
std::string Descriptor(uint8_t nTag, const std::string& strBody)
{
    return U8(nTag) + U8((uint8_t)strBody.size()) + strBody;
}

// An esds as ffmpeg writes it for AAC LC, 8 kHz mono, with the lengths in
// the four-byte form.
std::string AacEsds()
{
    // The two data bytes 0x1588 are 00010 1011 0001 000 in bits: object type 2, frequency index
    // 11, channel configuration 1.
    std::string strDsi = U8(5) + "\x80\x80\x80\x02" + "\x15\x88";
    // The 13 counts the fixed fields ahead of the nested descriptor: 1 + 1 + 3 + 4 + 4 bytes. With
    // the 7 bytes of strDsi the length is 20. 0x15 packs stream type 5 in its upper six bits, then
    // upStream 0 and a reserved 1.
    std::string strConfig = U8(4) + "\x80\x80\x80" + U8(13 + (uint8_t)strDsi.size()) + U8(0x40) + U8(0x15) + U24(0) +
                            U32(17510) + U32(17510) + strDsi;
    std::string strSl = Descriptor(6, U8(2));
    // Comes to 31 bytes: 3 for the ID and flags, 25 for the configuration with its tag and four
    // length bytes, and 3 for the SL descriptor. The expected texts below repeat these lengths, so
    // a change here changes them too.
    std::string strEs = U16(2) + U8(0) + strConfig + strSl;
    return FullBox("esds", 0, 0, U8(3) + "\x80\x80\x80" + U8((uint8_t)strEs.size()) + strEs);
}

}  // namespace

// Decodes one record that ends after its picture parameter sets and one of profile 100, which
// carries four more fields after them.
TEST(AvcConfigurationFields, BaselineAndHighProfiles)
{
    std::string strSps = "\x67\x42\xc0\x1e\xda";
    std::string strPps = "\x68\xce";
    // The counts share their bytes with reserved one bits: 0xff holds a length size of 3 in its
    // low two bits, and 0xe1 holds one parameter set in its low five.
    std::string strBase = U8(1) + U8(66) + U8(0xc0) + U8(30) + U8(0xff) + U8(0xe1) + U16(5) + strSps + U8(1) +
                          U16(2) + strPps;
    CDecoded d = Decode(Box("avcC", strBase));
    EXPECT_EQ(d.Payload(),
              "configurationVersion=1\nAVCProfileIndication=66 (Baseline)\nprofile_compatibility=0xc0\n"
              "AVCLevelIndication=30 (3.0)\nlengthSizeMinusOne=3\nnumOfSequenceParameterSets=1\n"
              "sequenceParameterSetNALUnit[0]=5 bytes: 67 42 c0 1e da\nnumOfPictureParameterSets=1\n"
              "pictureParameterSetNALUnit[0]=2 bytes: 68 ce\n");
    // The NAL unit's offset is that of its data, past its 16-bit length: 8 bytes of box header,
    // six single-byte fields and the two length bytes.
    EXPECT_EQ(d.Field("sequenceParameterSetNALUnit[0]")->nOffset, kGuard + 8 + 8);
    EXPECT_EQ(d.Stop(), "");

    // No parameter sets of either kind, so the extra fields follow at once. 0xfd gives chroma
    // format 1 from its low two bits; 0xf8 and 0xfa give bit depths 0 and 2 from their low three.
    std::string strHigh = U8(1) + U8(100) + U8(0) + U8(13) + U8(0xff) + U8(0xe0) + U8(0) + U8(0xfd) + U8(0xf8) +
                          U8(0xfa) + U8(0);
    EXPECT_EQ(Decode(Box("avcC", strHigh)).Payload(),
              "configurationVersion=1\nAVCProfileIndication=100 (High)\nprofile_compatibility=0x00\n"
              "AVCLevelIndication=13 (1.3)\nlengthSizeMinusOne=3\nnumOfSequenceParameterSets=0\n"
              "numOfPictureParameterSets=0\nchroma_format=1\nbit_depth_luma_minus8=0\nbit_depth_chroma_minus8=2\n"
              "numOfSequenceParameterSetExt=0\n");
}

// Two sets are announced by 0xe2, but the first claims 200 bytes where 2 are left. Decoding has to
// end there, since nothing after an unreadable set can be located. Offset 40 is the guard's 24
// bytes, the header's 8 and the 8 bytes up to the set's data.
TEST(AvcConfigurationFields, ParameterSetLongerThanTheBox)
{
    CDecoded d = Decode(Box("avcC", U8(1) + U8(66) + U8(0) + U8(30) + U8(0xff) + U8(0xe2) + U16(200) + "\x67\x42"));
    EXPECT_EQ(d.Value("sequenceParameterSetNALUnit[0]"), "<missing>");
    EXPECT_EQ(d.Value("numOfPictureParameterSets"), "<absent>");
    EXPECT_EQ(d.Stop(), "stopped at offset 40: sequenceParameterSetNALUnit[0] runs past the box");
    EXPECT_TRUE(d.m_bInBounds);
}

TEST(HevcConfigurationFields, HeaderAndArrays)
{
    // The first byte of an array has the completeness flag on top and the NAL unit type in its low
    // six bits: 0xa0 is complete with type 32, 0x21 is not complete with type 33. The second array
    // holds two units, each with its own length.
    std::string strArrays = U8(0xa0) + U16(1) + U16(3) + "\x40\x01\x0c" + U8(0x21) + U16(2) + U16(1) + "\x42" +
                            U16(1) + "\x43";
    // 0x21 splits into profile space 0, tier 1 and profile 1. The 48 constraint bits are written
    // as a 16-bit and a 32-bit part. The late 0x0f splits into frame rate mode 0, one temporal
    // layer, nested 1 and length size 3.
    std::string strBox = Box("hvcC", U8(1) + U8(0x21) + U32(0x60000000) + U16(0x9000) + U32(0) + U8(93) +
                                         U16(0xf000) + U8(0xfc) + U8(0xfd) + U8(0xf8) + U8(0xf8) + U16(0) + U8(0x0f) +
                                         U8(2) + strArrays);
    CDecoded d = Decode(strBox);
    EXPECT_EQ(d.Payload(),
              "configurationVersion=1\ngeneral_profile_space=0\ngeneral_tier_flag=1\n"
              "general_profile_idc=1 (Main)\ngeneral_profile_compatibility_flags=0x60000000\n"
              "general_constraint_indicator_flags=0x900000000000\ngeneral_level_idc=93 (3.1)\n"
              "min_spatial_segmentation_idc=0\nparallelismType=0\nchromaFormat=1\nbitDepthLumaMinus8=0\n"
              "bitDepthChromaMinus8=0\navgFrameRate=0\nconstantFrameRate=0\nnumTemporalLayers=1\n"
              "temporalIdNested=1\nlengthSizeMinusOne=3\nnumOfArrays=2\narray[0].array_completeness=1\n"
              "array[0].NAL_unit_type=32 (VPS)\narray[0].numNalus=1\narray[0].nalUnit[0]=3 bytes: 40 01 0c\n"
              "array[1].array_completeness=0\narray[1].NAL_unit_type=33 (SPS)\narray[1].numNalus=2\n"
              "array[1].nalUnit[0]=1 byte: 42\narray[1].nalUnit[1]=1 byte: 43\n");
    EXPECT_EQ(d.Stop(), "");

    // Five arrays: the fourth is walked over, not shown.
    std::string strFive;
    // Every array holds one unit of one byte, and that byte repeats the type, so the data shown
    // for an array tells which one was read.
    for (uint8_t t : {32, 33, 34, 39, 40}) strFive += U8(t) + U16(1) + U16(1) + U8(t);
    // These 22 bytes stand in front of the array count, as in the first box; the last eight zeros
    // run from the segmentation field through the average frame rate.
    std::string strHead = U8(1) + U8(1) + Zeros(4) + Zeros(6) + U8(30) + Zeros(8) + U8(0x0f);
    CDecoded five = Decode(Box("hvcC", strHead + U8(5) + strFive));
    EXPECT_EQ(five.Value("array[2].NAL_unit_type"), "34 (PPS)");
    EXPECT_EQ(five.Value("array[3].NAL_unit_type"), "<absent>");
    // The field standing for the skipped entries is named by an ellipsis in UTF-8. The last array
    // still has to be found behind the skipped one, so 0x28, which is 40, shows that the walk
    // stepped over the right number of bytes.
    EXPECT_EQ(five.Value("\xe2\x80\xa6"), "1 more entry");
    EXPECT_EQ(five.Value("array[4].NAL_unit_type"), "40 (suffix SEI)");
    EXPECT_EQ(five.Value("array[4].nalUnit[0]"), "1 byte: 28");
}

// Follows four nested descriptors with padded lengths, down to the bits of the audio
// configuration. The tag 6 descriptor comes after the nested ones, so it is read correctly just
// when the decoder resumes at the end of the tag 4 descriptor.
TEST(ElementaryStreamFields, AacDecoderConfiguration)
{
    CDecoded d = Decode(AacEsds());
    EXPECT_EQ(d.Payload(),
              "version=0\nflags=0x000000\nES_Descriptor=tag 0x03, 31 bytes\nES_ID=2\nstreamDependenceFlag=0\n"
              "URL_Flag=0\nOCRstreamFlag=0\nstreamPriority=0\nDecoderConfigDescriptor=tag 0x04, 20 bytes\n"
              "objectTypeIndication=64 (Audio ISO/IEC 14496-3)\nstreamType=5\nupStream=0\nbufferSizeDB=0\n"
              "maxBitrate=17510\navgBitrate=17510\nDecoderSpecificInfo=tag 0x05, 2 bytes\n"
              "DecoderSpecificInfo.data=2 bytes: 15 88\naudioObjectType=2 (AAC LC)\n"
              "samplingFrequencyIndex=11 (8000 Hz)\nchannelConfiguration=1\nSLConfigDescriptor=tag 0x06, 1 byte\n"
              "predefined=2\n");
    EXPECT_EQ(d.Stop(), "");
    EXPECT_TRUE(d.m_bInBounds);
}

// 0xe4 sets the three flag bits on top and leaves priority 4 in the low five. The optional fields
// come in the order of the flags, so a wrong skip of one would shift those behind it.
TEST(ElementaryStreamFields, OptionalFieldsOfTheEsDescriptor)
{
    // Depends on stream 7, a URL of 3 bytes, an OCR stream 9, priority 4.
    std::string strEs = U16(1) + U8(0xe4) + U16(7) + U8(3) + "a:b" + U16(9);
    CDecoded d = Decode(FullBox("esds", 0, 0, Descriptor(3, strEs)));
    EXPECT_EQ(d.Value("dependsOn_ES_ID"), "7");
    EXPECT_EQ(d.Value("URLstring"), "3 bytes: 61 3a 62");
    EXPECT_EQ(d.Value("OCR_ES_Id"), "9");
    EXPECT_EQ(d.Value("streamPriority"), "4");
}

// In these boxes the guard and the full box header take 36 bytes, so the outer tag is at 36, its
// length at 37 and, with a one-byte length, its body at 38. In the second case the ID and flags
// put the inner tag at 41 and its body at 43, the offset in its message. Two length bytes that
// both ask for another end the box at 39.
TEST(ElementaryStreamFields, LengthsThatLieStayInsideTheirContainer)
{
    const struct {
        const char* pszWhat;
        std::string strBox;
        const char* pszStop;
    } cases[] = {
        {"ES_Descriptor longer than the box", FullBox("esds", 0, 0, U8(3) + U8(100) + U16(1) + U8(0)),
         "stopped at offset 38: ES_Descriptor length 100 runs past its container"},
        {"DecoderConfigDescriptor longer than its ES_Descriptor",
         FullBox("esds", 0, 0, Descriptor(3, U16(1) + U8(0) + U8(4) + U8(60) + U8(0x40) + U8(0x15)) + "trailing"),
         "stopped at offset 43: DecoderConfigDescriptor length 60 runs past its container"},
        {"length bytes cut off", FullBox("esds", 0, 0, U8(3) + "\x80\x80"),
         "stopped at offset 39: descriptor length runs past the box"},
        {"tag alone", FullBox("esds", 0, 0, U8(3)), "stopped at offset 37: descriptor length runs past the box"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox);
        EXPECT_EQ(d.Stop(), c.pszStop) << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
    // The trailing bytes after the ES_Descriptor were not read as its config.
    CDecoded d = Decode(cases[1].strBox);
    // The two bytes inside the ES_Descriptor are still decoded although the length of 60 is wrong.
    // The next field needs three bytes; had the limit been the box, it would have taken "tra" from
    // the trailing text.
    EXPECT_EQ(d.Value("objectTypeIndication"), "64 (Audio ISO/IEC 14496-3)");
    EXPECT_EQ(d.Value("streamType"), "5");
    EXPECT_EQ(d.Value("bufferSizeDB"), "<missing>");
}

TEST(ElementaryStreamFields, DeepNestingIsListedNotFollowed)
{
    // ES_Descriptors each holding the next, 2,000 deep.
    std::string strInner;
    // Builds from the inside out, each round wrapping the last. A level adds 8 bytes: a tag, four
    // length bytes, and the ID with its flags.
    for (int i = 0; i < 2000; ++i) {
        std::string strBody = U16(1) + U8(0) + strInner;
        strInner = U8(3) + "\x80\x80" + U8((uint8_t)(strBody.size() >> 7 | 0x80)) + U8(strBody.size() & 0x7f);
        // Four length bytes of 7 bits: enough for this size.
        strInner[1] = (char)(0x80 | ((strBody.size() >> 21) & 0x7f));
        // The length goes out seven bits at a time, highest first, with the high bit set on all
        // but the last byte. The outermost body of 15,995 bytes is 124 * 128 + 123, so its length
        // bytes are 80 80 fc 7b.
        strInner[2] = (char)(0x80 | ((strBody.size() >> 14) & 0x7f));
        strInner[3] = (char)(0x80 | ((strBody.size() >> 7) & 0x7f));
        strInner += strBody;
    }
    CDecoded d = Decode(FullBox("esds", 0, 0, strInner));
    EXPECT_TRUE(d.m_bInBounds);
    // Following all 2,000 levels would list at least a field for each, so a count below 100 shows
    // that the descent stops early.
    EXPECT_LT(d.m_result.arrFields.size(), 100u);
    // The five bytes taken off are the outermost tag and its four length bytes.
    EXPECT_EQ(d.Value("ES_Descriptor"), "tag 0x03, " + std::to_string(strInner.size() - 5) + " bytes");
}

TEST(ObjectDescriptorFields, InitialObjectDescriptorWithTrackReferences)
{
    // 0x004f holds a ten-bit ID of 1, two flags of 0 and four reserved ones. The body is 2 + 5 + 6
    // + 6 = 19 bytes.
    std::string strIod = U16(0x004f) + U8(0xff) + U8(0xff) + U8(0x29) + U8(0x15) + U8(0xff) +
                         Descriptor(0x0e, U32(1)) + Descriptor(0x0e, U32(2));
    CDecoded d = Decode(FullBox("iods", 0, 0, Descriptor(0x10, strIod)));
    // The two track references repeat the same field names, so the whole payload is compared; a
    // look-up by name hands back a single field.
    EXPECT_EQ(d.Payload(),
              "version=0\nflags=0x000000\nMP4_IOD=tag 0x10, 19 bytes\nObjectDescriptorID=1\nURL_Flag=0\n"
              "includeInlineProfileLevelFlag=0\nODProfileLevelIndication=0xff\nsceneProfileLevelIndication=0xff\n"
              "audioProfileLevelIndication=0x29\nvisualProfileLevelIndication=0x15\n"
              "graphicsProfileLevelIndication=0xff\nES_ID_Inc=tag 0x0e, 4 bytes\nTrack_ID=1\n"
              "ES_ID_Inc=tag 0x0e, 4 bytes\nTrack_ID=2\n");
}
