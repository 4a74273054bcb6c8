// SPDX-License-Identifier: Apache-2.0
// The sample files of samples/ scan into the trees the parsing rules give.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boxmodel/AudioSampleEntry.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/FullBox.h"
#include "tests/boxmodel/ParsedFile.h"
#include "boxmodel/SampleInfo.h"
#include "boxmodel/ScanFile.h"

namespace {

// Opens and scans one sample under the own rules and keeps source, result and root together. The
// root, the record and the boxes handed out are borrowed from m_scan, so they are valid only while
// this object lives.
struct CParsedFile {
    explicit CParsedFile(const char* pszName)
    {
        std::string strError;
        m_bOpen = m_source.Open(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName, &strError);
        // EXPECT rather than ASSERT, since a constructor cannot use gtest's fatal checks. The
        // caller has to ASSERT on m_bOpen before it touches m_pRoot, which stays null when the
        // open fails.
        EXPECT_TRUE(m_bOpen) << pszName << ": " << strError;
        if (!m_bOpen) return;
        m_scan = ScanFile(m_source, EScanRules::Own);
        EXPECT_TRUE(m_scan.Succeeded()) << pszName;
        if (m_scan.pTree) m_pRoot = m_scan.pTree->GetRoot();
    }
    int64_t BoxCount() const { return m_scan.pTree ? m_scan.pTree->GetBoxCount() : 0; }
    const CSampleInfo* Info() const { return m_scan.pSampleInfo.get(); }
    const CBox* At(const char* pszPath) const { return m_pRoot->FindByPath(pszPath); }
    std::vector<const CBox*> All(const char* pszType) const
    {
        std::vector<const CBox*> arr;
        ForEachBox(m_pRoot, [&](const CBox* p, int) {
            if (std::strcmp(p->GetType(), pszType) == 0) arr.push_back(p);
        });
        return arr;
    }

    CFileByteSource m_source;
    bool m_bOpen = false;
    SCAN_RESULT m_scan;
    const CBox* m_pRoot = nullptr;
};

// What one sample must scan to. A non-zero nSampleSize is the size of every sample and leaves
// arrSizes empty; zero means that arrSizes lists one size for each sample.
struct CSample {
    const char* pszName;
    // The last track's sample sizes and chunk offsets, as ffprobe lists the
    // packets of the audio stream (or as make_samples.sh wrote them).
    int32_t nSampleSize;
    int32_t nSampleCount;
    std::vector<int32_t> arrSizes;
    std::vector<uint32_t> arrChunkOffsets;
    // True where the file has an s263 entry and the record must give visual info. mpeg4_aac.mp4
    // also has two stsd boxes, yet expects neither.
    bool bVisual;
};

// The AMR offsets step by 640 bytes, which is 20 samples of 32 bytes, so the 50 samples fill
// chunks of 20, 20 and 10.
const CSample kSamples[] = {
    {"h263_amr.3gp", 32, 50, {}, {1068 + 915, 1068 + 915 + 640, 1068 + 915 + 1280}, true},
    {"h263_aac.3gp", 0, 9, {340, 324, 248, 238, 238, 267, 253, 307, 254}, {44, 8349, 11067, 13174, 14935, 17004}, true},
    {"mpeg4_aac.mp4", 0, 9, {340, 324, 248, 238, 238, 267, 253, 307, 254}, {1552, 8728, 11469, 13603, 15316, 17351},
     false},
};

}  // namespace

TEST(Samples, TreesFollowTheParsingRules)
{
    for (const CSample& s : kSamples) {
        SCOPED_TRACE(s.pszName);
        CParsedFile file(s.pszName);
        ASSERT_TRUE(file.m_bOpen);
        EXPECT_EQ(file.m_pRoot->GetSize(), file.m_source.GetSize());
        // Both counts leave the root out.
        EXPECT_EQ(file.BoxCount(), CountDescendants(file.m_pRoot));

        // Sample entries begin after stsd's entry count; d263 and damr after
        // the fields of their entries.
        ASSERT_EQ(file.All("stsd").size(), 2u);
        for (const CBox* p : file.All("stsd")) {
            ASSERT_NE(p->GetFirstChild(), nullptr);
            // 16 is the 8-byte box header, 4 bytes of version and flags and the 4-byte entry
            // count.
            EXPECT_EQ(p->GetFirstChild()->GetOffset(), p->GetOffset() + 16);
        }
        EXPECT_EQ(file.All("s263").size(), s.bVisual ? 1u : 0u);
        for (const CBox* p : file.All("s263")) {
            ASSERT_NE(p->GetFirstChild(), nullptr);
            EXPECT_STREQ(p->GetFirstChild()->GetType(), "d263");
            // 86 is the 8-byte header, the 8 bytes common to sample entries and 70 bytes of visual
            // fields.
            EXPECT_EQ(p->GetFirstChild()->GetOffset(), p->GetOffset() + 86);
        }
        for (const CBox* p : file.All("samr")) {
            ASSERT_NE(p->GetFirstChild(), nullptr);
            EXPECT_STREQ(p->GetFirstChild()->GetType(), "damr");
            // 36 is the same 16 bytes followed by 20 bytes of audio fields.
            EXPECT_EQ(p->GetFirstChild()->GetOffset(), p->GetOffset() + 36);
        }
        for (const CBox* p : file.All("tkhd")) {
            ASSERT_NE(dynamic_cast<const CFullBox*>(p), nullptr);
            EXPECT_EQ(static_cast<const CFullBox*>(p)->GetFlags() & 1u, 1u);   // track enabled
        }

        // The record holds the last track's tables.
        const CSampleInfo* pInfo = file.Info();
        EXPECT_EQ(pInfo->GetSampleSize(), s.nSampleSize);
        EXPECT_EQ(pInfo->GetSampleCount(), s.nSampleCount);
        EXPECT_EQ(pInfo->GetSampleSizeTable(), s.arrSizes);
        EXPECT_EQ(pInfo->GetChunkCount(), (int32_t)s.arrChunkOffsets.size());
        EXPECT_EQ(pInfo->GetChunkOffsetTable(), s.arrChunkOffsets);
        // Its sample-to-chunk runs cover every chunk and every sample.
        const std::vector<CSampleToChunkEntry>& arrRuns = pInfo->GetSampleToChunkTable();
        ASSERT_EQ((int32_t)arrRuns.size(), pInfo->GetSampleToChunkCount());
        int64_t nSamples = 0;
        for (size_t i = 0; i < arrRuns.size(); ++i) {
            // Chunks are numbered from 1, so the last run ends at the chunk count plus one. For
            // h263_amr.3gp the runs give (3 - 1) * 20 + (4 - 3) * 10 = 50 samples.
            int64_t nNext = i + 1 < arrRuns.size() ? arrRuns[i + 1].m_nFirstChunk : pInfo->GetChunkCount() + 1;
            nSamples += (nNext - arrRuns[i].m_nFirstChunk) * arrRuns[i].m_nSamplesPerChunk;
        }
        EXPECT_EQ(nSamples, s.nSampleCount);
        // Every chunk lies in the media data.
        ASSERT_EQ(file.All("mdat").size(), 1u);
        const CBox* pMdat = file.All("mdat")[0];
        for (uint32_t n : pInfo->GetChunkOffsetTable()) {
            // The first 8 bytes of mdat are its header, so no chunk may start there. Only the
            // start of a chunk is checked, not where it ends.
            EXPECT_GE(n, (uint64_t)pMdat->GetOffset() + 8);
            EXPECT_LT(n, (uint64_t)pMdat->GetOffset() + pMdat->GetSize());
        }

        const CVisualInfo* pVisual = pInfo->FindVisualInfo();
        // Past this check a null pVisual can only mean a sample that expects none.
        ASSERT_EQ(pVisual != nullptr, s.bVisual);
        if (pVisual) {
            EXPECT_EQ(pVisual->GetDataReferenceIndex(), 1);
            EXPECT_EQ(pVisual->GetWidth(), 176);
            EXPECT_EQ(pVisual->GetHeight(), 144);
        }
    }
}

TEST(Samples, HandBuilt3gpHasTheWrittenTree)
{
    CParsedFile file("h263_amr.3gp");
    ASSERT_TRUE(file.m_bOpen);
    // dref is a full box, so its children are looked for at +12, on its entry
    // count: a box of size 1 whose type bytes begin with zero (shown as "-").
    const std::string strTrack = "tkhd mdia(mdhd hdlr minf(%MHD dinf(dref(-)) stbl(stsd(%ENTRY) stts stsc stsz stco)))";
    // Fills a copy of the pattern, so both tracks can be made from it; 4 and 6 are the lengths of
    // the placeholders.
    auto track = [&](const char* pszMhd, const char* pszEntry) {
        std::string s = strTrack;
        s.replace(s.find("%MHD"), 4, pszMhd);
        s.replace(s.find("%ENTRY"), 6, pszEntry);
        return "trak(" + s + ")";
    };
    // The sound track comes second, which is why the record holds the AMR tables and not those of
    // the video.
    EXPECT_EQ(fixture::Shape(file.m_pRoot),
              "ftyp moov(mvhd " + track("vmhd", "s263(d263)") + " " + track("smhd", "samr(damr)") + ") mdat");
    // Each trak comes to 18 boxes with itself, and ftyp, moov, mvhd and mdat make 4 more: 2 * 18 +
    // 4 = 40.
    EXPECT_EQ(file.BoxCount(), 40);

    // Path steps count children from zero: ftyp is 0, moov 1 and mdat 2.
    const CBox* pMdat = file.At("/2");
    ASSERT_NE(pMdat, nullptr);
    EXPECT_EQ(pMdat->GetOffset(), 1060);   // the offsets in kSamples are mdat + 8 + the video bytes
    // The cast gives null unless the scan made samr an audio entry and not a plain box.
    const CAudioSampleEntry* pAudio = dynamic_cast<const CAudioSampleEntry*>(file.All("samr")[0]);
    ASSERT_NE(pAudio, nullptr);
    EXPECT_EQ(pAudio->GetDataReferenceIndex(), 1);
    EXPECT_EQ(pAudio->GetSampleRate(), 8000);
    const std::vector<CSampleToChunkEntry>& arrRuns = file.Info()->GetSampleToChunkTable();
    ASSERT_EQ(arrRuns.size(), 2u);
    // Chunks 1 and 2 share a run; the third needs its own because only 10 samples are left for it.
    EXPECT_EQ(arrRuns[1].m_nFirstChunk, 3);
    EXPECT_EQ(arrRuns[1].m_nSamplesPerChunk, 10);
}
