// SPDX-License-Identifier: Apache-2.0
// The values of the new decoders on real films (samples/iso, made by ffmpeg
// and heif-enc), against what mp4box.js 2.4 reads from the same boxes, or,
// where it reads them wrongly, what the bytes say.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

namespace {

// Compares single decoded fields of sample films with values recorded from another reader. A row
// names a film, a box by offset and type, a field and the expected text. For each row the test
// opens and scans the film, walks the tree to the box, decodes it and looks the field up by name.
// Rows share no state, so they can be added or reordered freely, at the cost of a fresh scan for
// each.
struct PEER_VALUE {
    const char* pszFile;
    int64_t nOffset;         // the box, by its first byte
    const char* pszType;
    const char* pszField;    // our name of the field
    const char* pszValue;    // the peer's value; ours may add " (a name)" after it
};

// Offsets are absolute positions in the sample films, so a film that is made again needs its rows
// looked up anew. Rows with the same film and offset check different fields of one box. An empty
// expected value still requires the field to be listed.
const PEER_VALUE kValues[] = {
    {"codecs.mp4", 34293, "vpcC", "profile", "1"},
    {"codecs.mp4", 34293, "vpcC", "level", "10"},
    {"codecs.mp4", 34293, "vpcC", "bitDepth", "8"},
    {"codecs.mp4", 34293, "vpcC", "chromaSubsampling", "3"},
    {"codecs.mp4", 34293, "vpcC", "videoFullRangeFlag", "1"},
    {"codecs.mp4", 34293, "vpcC", "colourPrimaries", "2"},
    {"codecs.mp4", 34293, "vpcC", "transferCharacteristics", "2"},
    {"codecs.mp4", 34293, "vpcC", "matrixCoefficients", "0"},
    {"codecs.mp4", 34848, "dOps", "OutputChannelCount", "1"},
    {"codecs.mp4", 34848, "dOps", "PreSkip", "312"},
    {"codecs.mp4", 34848, "dOps", "InputSampleRate", "48000"},
    {"codecs.mp4", 34848, "dOps", "ChannelMappingFamily", "0"},
    {"codecs.mp4", 35998, "dac3", "fscod", "0"},
    {"codecs.mp4", 35998, "dac3", "bsid", "8"},
    {"codecs.mp4", 35998, "dac3", "acmod", "1"},
    {"codecs.mp4", 35998, "dac3", "lfeon", "0"},
    {"codecs.mp4", 35998, "dac3", "bit_rate_code", "4"},
    {"codecs.mp4", 36586, "dec3", "data_rate", "64"},
    {"codecs.mp4", 36586, "dec3", "num_ind_sub", "0"},
    {"codecs.mp4", 36586, "dec3", "ind_sub[0].bsid", "16"},
    {"codecs.mp4", 36586, "dec3", "ind_sub[0].acmod", "1"},
    {"codecs.mp4", 36586, "dec3", "ind_sub[0].num_dep_sub", "0"},
    // mp4box.js reads this one's sample rate as -49152; the bytes say
    // 0b b8 0 (20 bits), one channel, 16 bits, 48,000 samples.
    {"codecs.mp4", 37176, "dfLa", "sample_rate", "48000"},
    {"codecs.mp4", 37176, "dfLa", "channels", "1"},
    {"codecs.mp4", 37176, "dfLa", "bits_per_sample", "16"},
    {"codecs.mp4", 37176, "dfLa", "total_samples", "48000"},
    {"alpha_thumb.heic", 85, "pitm", "item_ID", "2"},
    {"alpha_thumb.heic", 651, "ispe", "image_width", "64"},
    {"alpha_thumb.heic", 651, "ispe", "image_height", "48"},
    {"alpha_thumb.heic", 1273, "ipma", "entry[0]", "item_ID 1, properties 1 (essential), 2"},
    {"alpha_thumb.heic", 513, "hvcC", "general_profile_idc", "3"},
    {"still.avif", 91, "pitm", "item_ID", "1"},
    {"still.avif", 211, "pixi", "num_channels", "3"},
    {"still.avif", 211, "pixi", "bits_per_channel", "8 8 8"},
    {"still.avif", 227, "av1C", "seq_profile", "1"},
    {"still.avif", 227, "av1C", "seq_level_idx_0", "0"},
    {"still.avif", 227, "av1C", "initial_presentation_delay_present", "0"},
    {"mov_text.mp4", 9543, "tx3g", "data_reference_index", "1"},
    {"mov_text.mp4", 9543, "tx3g", "horizontal-justification", "1"},
    {"mov_text.mp4", 9543, "tx3g", "vertical-justification", "-1"},
    {"ttml.mp4", 10230, "stpp", "namespace", "http://www.w3.org/ns/ttml"},
    {"ttml.mp4", 10230, "stpp", "schema_location", ""},
    {"ttml.mp4", 10230, "stpp", "auxiliary_mime_types", ""},
};

}  // namespace

TEST(PeerValues, TheNewDecodersReadWhatThePeerReads)
{
    for (const PEER_VALUE& v : kValues) {
        CFileByteSource source;
        ASSERT_TRUE(source.Open(std::string(TESSERY_SAMPLES_DIR) + "/iso/" + v.pszFile)) << v.pszFile;
        // The tree in scan owns the boxes, so scan and source have to outlive pBox and the
        // decoding below.
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        ASSERT_TRUE(scan.Succeeded()) << v.pszFile;
        const CBox* pBox = nullptr;
        WalkBoxTree(
            scan.pTree->GetRoot(),
            [&](const CBox* p, int nDepth, int32_t) {
                // Depth 0 is the root, which stands for the file and not for a box in it. Asking
                // for the type as well means that an outdated offset landing on some other box
                // leaves pBox null, and the assertion after the walk names the row.
                if (nDepth > 0 && p->GetOffset64() == v.nOffset && std::string(p->GetTypeBytes(), 4) == v.pszType)
                    pBox = p;
            },
            [](const CBox*, int) {});
        ASSERT_NE(pBox, nullptr) << v.pszFile << " " << v.nOffset;
        FIELD_RESULT result = DecodeBoxFields(&source, MakeFieldBox(pBox, &source));
        const BOX_FIELD* pField = FindField(result, v.pszField);
        // A failed assertion ends the whole test, so later rows go unchecked, while a wrong value
        // only marks its own row and the loop goes on.
        ASSERT_NE(pField, nullptr) << v.pszFile << " " << v.pszType << " " << v.pszField;
        const std::string strPeer = v.pszValue;
        // Searching backwards from position 0 can match only at the start, which makes it a prefix
        // test. The added " (" keeps numbers whole: an expected "1" accepts "1" or "1 (a name)"
        // but not "10".
        EXPECT_TRUE(pField->strValue == strPeer || pField->strValue.rfind(strPeer + " (", 0) == 0)
            << v.pszFile << " " << v.pszType << " " << v.pszField << ": ours " << pField->strValue << ", the peer's "
            << strPeer;
        // A right value is not enough: the decoder must also get through the box without stopping,
        // so a fault after the checked field is noticed too.
        EXPECT_EQ(result.strStop, "") << v.pszFile << " " << v.pszType;
    }
}
