// SPDX-License-Identifier: Apache-2.0
// The checks on films made with ffmpeg: none gives an error, and each film
// patched in one field breaks one rule, found on the right box with the
// field's bytes, and tessery-dump --check exits 3 for it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/checks/BoxChecks.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/PatchedFilm.h"
#include "tests/boxmodel/TempFile.h"

namespace {

// Compares what CheckBoxTree finds in sample films before and after one patch, and runs the dump
// tool over the same patched bytes. A film goes from ReadSample into a CHECKED, which scans it
// under the standard rules and checks its tree; Key and Keys turn the findings into text, so two
// scans can be compared without their box pointers. The kPatches table drives both the checks made
// in this process and those on the command line, and three tests also pick row 9 of it by index. A
// few tests alter a film on their own, without the table.
std::string ReadSample(const std::string& strName)
{
    return fixture::ReadSampleFile(std::string(TESSERY_SAMPLES_DIR) + "/" + strName);
}

// Keeps the source, the tree and the findings together, because each finding points at a box of
// the scanned tree. Members are destroyed in reverse order, so the findings go first, then the
// tree, then the source under both. A pointer taken from result must not outlive its CHECKED.
struct CHECKED {
    CMemoryByteSource source;
    SCAN_RESULT scan;
    CHECK_RESULT result;
    explicit CHECKED(const std::string& strBytes) : source(strBytes)
    {
        scan = ScanFile(source, EScanRules::Standard);
        // Without a tree nothing is checked and result keeps its initial state, which is why
        // ValidFilmsHaveNoError asserts pTree before it reads the counts.
        if (scan.pTree) result = CheckBoxTree(scan.pTree->GetRoot(), &source);
    }
};

// "error box.misplaced moov/trak/tkhd": what a finding says, for comparing films.
std::string Key(const BOX_PROBLEM& p)
{
    // The key leaves out the field offset and the detail text, so two findings of one rule on the
    // same box give the same key.
    return std::string(SeverityName(RuleOf(p).eSeverity)) + " " + RuleOf(p).pszId + " " + FormatTypePath(p.pBox);
}

// As a set, the keys have no duplicates and no say about the order in which the checks ran.
std::set<std::string> Keys(const CHECK_RESULT& r)
{
    std::set<std::string> keys;
    for (const BOX_PROBLEM& p : r.arrProblems) keys.insert(Key(p));
    return keys;
}

// Paths are relative to TESSERY_SAMPLES_DIR. A film belongs here when it gives no finding of
// severity Error; warnings and infos are allowed, since the test looks at errors only.
const char* const kValidFilms[] = {
    "h264_aac.mp4",      "h264_aac_frag.mp4", "hevc.mp4",          "mpeg4_aac.mp4",       "cenc.mp4",
    "h263_aac.3gp",      "h263_amr.3gp",      "h263_amrnb.3gp",    "aac_v1.mov",          "pcm.mov",
    "pcm_v2.mov",        "itunes.m4a",        "iso/chapters.m4a",  "iso/codecs.mp4",      "iso/dash.mp4",
    "iso/fragmented.mp4", "iso/hint.mp4",     "iso/itunes.m4a",    "iso/keys.mov",        "iso/mov_text.mp4",
    "iso/quicktime_aac.mov", "iso/quicktime_pcm.mov", "iso/smooth.ismv", "iso/timecode.mov", "iso/ttml.mp4",
    "iso/alpha_thumb.heic", "iso/still.avif", "diff/film.mp4", "diff/film_faststart.mp4",
    "index/bframes.mp4", "index/frag_implicit.mp4", "index/frag_moof.mp4", "index/frag_moov.mp4",
    "index/frag_offset.mp4", "index/negcts.mp4",
};

TEST(CheckFilms, ValidFilmsHaveNoError)
{
    for (const char* pszFilm : kValidFilms) {
        std::string strBytes = ReadSample(pszFilm);
        // ASSERT_ returns from the test, so one film that cannot be read keeps the later ones from
        // being checked, while a failed EXPECT_ lets the loop go on.
        ASSERT_FALSE(strBytes.empty()) << pszFilm;
        CHECKED checked(strBytes);
        ASSERT_TRUE(checked.scan.pTree) << pszFilm;
        EXPECT_EQ(checked.result.nErrors, 0) << pszFilm;
        // The count alone would not say what was found, so each listed error is named. The list
        // can be shorter than the count, because only a bounded number of findings per rule is
        // listed.
        for (const BOX_PROBLEM& p : checked.result.arrProblems)
            if (RuleOf(p).eSeverity == ESeverity::Error) ADD_FAILURE() << pszFilm << ": " << Key(p);
    }
}

// The init segment overwritten by the segments that follow (the sample was
// made so): its damage is found.
TEST(CheckFilms, OverwrittenDashFileIsDamaged)
{
    CHECKED checked(ReadSample("iso/dash_overwritten.mp4"));
    // Asserted first, because front() on an empty list would be undefined.
    ASSERT_GT(checked.result.nErrors, 0);
    // The order matters here: PastParent must be the first finding listed, not just one of them.
    EXPECT_EQ(RuleOf(checked.result.arrProblems.front()).eCheck, ECheck::PastParent);
}

// A media segment alone: its moofs name tracks of a moov it does not hold.
TEST(CheckFilms, MediaSegmentAloneHasNoError)
{
    std::string strFilm = ReadSample("h264_aac_frag.mp4");
    CHECKED whole(strFilm);
    const CBox* pFirstMoof = nullptr;
    // Only the root's direct children are walked, as a moof stands at the top level. Stopping at
    // the first one keeps all the film's fragments in the segment built from it.
    for (const CBox* p = whole.scan.pTree->GetRoot()->GetFirstChild(); p; p = p->GetNextSibling())
        if (std::string(p->GetType()) == "moof") {
            pFirstMoof = p;
            break;
        }
    ASSERT_NE(pFirstMoof, nullptr);
    // A styp box written by hand: size 0x18 is 24, then the type, the brand msdh, a zero version
    // and the brands msdh and msix, 4 bytes each. The length 24 must be given, because the literal
    // begins with a zero byte and would otherwise make an empty string. The film follows from its
    // first moof, without its moov.
    std::string strSegment =
        std::string("\0\0\0\x18stypmsdh\0\0\0\0msdhmsix", 24) + strFilm.substr((size_t)pFirstMoof->GetOffset64());
    CHECKED segment(strSegment);
    EXPECT_EQ(segment.result.nErrors, 0);
    // Stricter than the error count: a warning or an info fails the test too.
    for (const BOX_PROBLEM& p : segment.result.arrProblems) ADD_FAILURE() << Key(p);
}

// One row says where to write, what to write and which single finding must follow. Rows are filled
// by position, so a member moved or inserted here shifts their values. The last two members have
// defaults, and only the row that exchanges ftyp and free sets them.
struct PATCH {
    const char* pszName;
    const char* pszFilm;
    const char* pszBox;     // type path of the box patched
    const char* pszField;   // the decoded field whose bytes are patched
    // Reaches a number inside a table entry. An stsc entry is three 32-bit numbers, so 8 lands on
    // the description index; in the elst entry, 4 skips the 32-bit duration and lands on the media
    // time.
    int nAt;                // bytes into the field
    int nWidth;             // bytes written, big-endian
    // For a type, the four letters as one number: 0x78766864 in 4 bytes is 'x', 'v', 'h', 'd'.
    uint64_t nValue;
    const char* pszRule;    // the rule that fires, alone
    // The path in the patched tree, which can differ from pszBox: the sbgp retyped as stsc is
    // found at stsc[1], since its stbl already has one.
    const char* pszAt;      // on this box (type path)
    // Two boxes exchanging their types need a second field.
    const char* pszSecondBox = nullptr;
    // Narrowed to 32 bits when it is handed to PatchFilm, which is enough for a four-letter type.
    uint64_t nSecondValue = 0;
};

// Each patch breaks one rule. Films: h264_aac.mp4 (progressive, fast start,
// with ctts), h264_aac_frag.mp4 (fragmented), iso/dash.mp4 (with sidx).
const PATCH kPatches[] = {
    {"stts count", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stts", "entry[0]", 0, 4, 6, "table.stts-count",
     "moov/trak/mdia/minf/stbl/stts"},
    {"ctts count", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/ctts", "entry[0]", 0, 4, 3, "table.ctts-count",
     "moov/trak/mdia/minf/stbl/ctts"},
    {"stsc first", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/stsc", "entry[0]", 0, 4, 0, "table.stsc-first",
     "moov/trak[1]/mdia/minf/stbl/stsc"},
    {"stsc order", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/stsc", "entry[2]", 0, 4, 1, "table.stsc-order",
     "moov/trak[1]/mdia/minf/stbl/stsc"},
    {"stsc past chunks", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/stco", "entry_count", 0, 4, 2,
     "table.stsc-past-chunks", "moov/trak[1]/mdia/minf/stbl/stsc"},
    {"description index", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stsc", "entry[0]", 8, 4, 2,
     "table.description-index", "moov/trak/mdia/minf/stbl/stsc"},
    {"stss past count", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stss", "entry[1]", 0, 4, 1000,
     "table.stss-past-count", "moov/trak/mdia/minf/stbl/stss"},
    {"entries past box", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stss", "entry_count", 0, 4, 100,
     "table.entries-past-box", "moov/trak/mdia/minf/stbl/stss"},
    {"movie timescale", "h264_aac.mp4", "moov/mvhd", "timescale", 0, 4, 0, "movie.timescale-zero", "moov/mvhd"},
    {"media timescale", "h264_aac.mp4", "moov/trak[1]/mdia/mdhd", "timescale", 0, 4, 0, "media.timescale-zero",
     "moov/trak[1]/mdia/mdhd"},
    {"track id zero", "h264_aac.mp4", "moov/trak/tkhd", "track_ID", 0, 4, 0, "track.id-zero", "moov/trak/tkhd"},
    {"track id twice", "h264_aac.mp4", "moov/trak[1]/tkhd", "track_ID", 0, 4, 1, "track.id-duplicate",
     "moov/trak[1]/tkhd"},
    {"version", "h264_aac.mp4", "moov/trak/mdia/mdhd", "version", 0, 1, 2, "box.version-unknown",
     "moov/trak/mdia/mdhd"},
    {"required", "h264_aac.mp4", "moov/mvhd", "type", 0, 4, 0x78766864 /* xvhd */, "box.required-missing", "moov"},
    {"too many", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/sbgp", "type", 0, 4, 0x73747363 /* stsc */,
     "box.too-many", "moov/trak[1]/mdia/minf/stbl/stsc[1]"},
    {"misplaced", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stss", "type", 0, 4, 0x746b6864 /* tkhd */,
     "box.misplaced", "moov/trak/mdia/minf/stbl/tkhd"},
    {"size zero inside", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/sbgp", "size", 0, 4, 0, "box.size-zero",
     "moov/trak[1]/mdia/minf/stbl/sbgp"},
    {"past parent", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/sbgp", "size", 0, 4, 29, "box.past-parent",
     "moov/trak[1]/mdia/minf/stbl/sbgp"},
    {"smaller than header", "h264_aac.mp4", "moov/trak[1]/mdia/minf/stbl/sbgp", "size", 0, 4, 4,
     "box.smaller-than-header", "moov/trak[1]/mdia/minf/stbl/sbgp"},
    {"ftyp not first", "h264_aac.mp4", "ftyp", "type", 0, 4, 0x66726565 /* free */, "file.ftyp-not-first", "ftyp",
     "free", 0x66747970 /* ftyp */},
    {"moov missing", "h264_aac.mp4", "moov", "type", 0, 4, 0x66726565 /* free */, "file.moov-missing", "mdat"},
    {"edit past media", "h264_aac.mp4", "moov/trak[1]/edts/elst", "entry[0]", 4, 4, 1000000, "edit.media-time",
     "moov/trak[1]/edts/elst"},
    {"no sync at start", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stss", "entry[0]", 0, 4, 2,
     "hint.no-sync-at-start", "moov/trak/mdia/minf/stbl/stss"},
    {"mfhd order", "h264_aac_frag.mp4", "moof[1]/mfhd", "sequence_number", 0, 4, 1, "frag.mfhd-order",
     "moof[1]/mfhd"},
    {"tfhd track", "h264_aac_frag.mp4", "moof/traf/tfhd", "track_ID", 0, 4, 7, "frag.tfhd-track", "moof/traf/tfhd"},
    {"sidx size", "iso/dash.mp4", "sidx", "entry[0]", 0, 4, 100, "frag.sidx-size", "sidx"},
    // Where the samples lie, from the sample index.
    {"chunk outside mdat", "h264_aac.mp4", "moov/trak/mdia/minf/stbl/stco", "entry[0]", 0, 4, 40,
     "table.chunk-outside-mdat", "moov/trak/mdia/minf/stbl/stco"},
    {"trun outside mdat", "h264_aac_frag.mp4", "moof/traf/trun", "data_offset", 0, 4, 0, "frag.trun-outside-mdat",
     "moof/traf/trun"},
    {"tfdt back", "h264_aac_frag.mp4", "moof[2]/traf/tfdt", "baseMediaDecodeTime", 0, 8, 0, "frag.tfdt-back",
     "moof[2]/traf/tfdt"},
    {"tfdt jump", "h264_aac_frag.mp4", "moof[2]/traf/tfdt", "baseMediaDecodeTime", 0, 8, 9000, "frag.tfdt-jump",
     "moof[2]/traf/tfdt"},
};

// The film with the patch's bytes written over its field.
std::string Patched(const PATCH& patch, std::string* pstrWhy)
{
    // Callers take an empty result for a patch that could not be made, with the cause in *pstrWhy.
    // A row without a second box passes a null name and the value 0.
    return fixture::PatchFilm(ReadSample(patch.pszFilm), patch.pszBox, patch.pszField, patch.nAt, patch.nWidth,
                              patch.nValue, pstrWhy, patch.pszSecondBox, (uint32_t)patch.nSecondValue);
}

// Checks the film unpatched and patched and drops the findings both have; what is left must be one
// key, with the row's rule on the row's box. It returns void, as ASSERT_ needs, so a failed assert
// ends only this row and the caller's loop goes on to the next.
void CheckPatch(const PATCH& patch)
{
    {
        std::string strWhy;
        std::string strFilm = Patched(patch, &strWhy);
        ASSERT_FALSE(strFilm.empty()) << strWhy;
        // Keys copies the findings into strings, so the temporary CHECKED and its tree may go at
        // the end of this statement.
        std::set<std::string> before = Keys(CHECKED(ReadSample(patch.pszFilm)).result);
        CHECKED checked(strFilm);
        std::set<std::string> added;
        const BOX_PROBLEM* pFound = nullptr;
        for (const BOX_PROBLEM& p : checked.result.arrProblems) {
            // A sample may have warnings or infos of its own, and those are not the patch's doing.
            if (before.count(Key(p))) continue;
            added.insert(Key(p));
            // Points into checked.result, so it holds as long as checked does. If several new
            // findings share one key, they have the same rule and path, and it makes no difference
            // below which of them is kept.
            pFound = &p;
        }
        // Also guards pFound, which is still null when the patch brought no new finding.
        ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(added);
        const CHECK_RULE& rule = RuleOf(*pFound);
        EXPECT_STREQ(rule.pszId, patch.pszRule);
        EXPECT_EQ(FormatTypePath(pFound->pBox), patch.pszAt);
        // No other error than the one patched in.
        EXPECT_EQ(checked.result.nErrors, rule.eSeverity == ESeverity::Error ? 1 : 0);
    }
}

TEST(CheckFilms, EachPatchBreaksItsRuleAlone)
{
    for (const PATCH& patch : kPatches) {
        // Without the name, a failure inside CheckPatch would point at a line that all rows share.
        SCOPED_TRACE(patch.pszName);
        CheckPatch(patch);
    }
}

// The field's bytes come with the finding, so the viewer can show them.
TEST(CheckFilms, FindingsPointAtTheFieldsBytes)
{
    // Chosen by position, here and in two tests below: a row inserted above it would put another
    // patch in its place. The assert on eCheck would show that here.
    const PATCH& patch = kPatches[9];   // media timescale
    std::string strWhy;
    std::string strFilm = Patched(patch, &strWhy);
    CHECKED checked(strFilm);
    ASSERT_EQ(checked.result.nErrors, 1);
    const BOX_PROBLEM& p = checked.result.arrProblems.back();
    ASSERT_EQ(p.eCheck, ECheck::MediaTimescaleZero);
    // The box is decoded again from the patched bytes, so the finding's offset is compared with
    // the decoder's own and not with a number fixed in the test.
    FIELD_RESULT fields = DecodeBoxFields(&checked.source, MakeFieldBox(p.pBox, &checked.source));
    const BOX_FIELD* pField = FindField(fields, "timescale");
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(p.nFieldOffset, pField->nOffset);
    EXPECT_EQ(p.nFieldSize, 4);
}

TEST(CheckFilms, DumpToolExitsThreeOnAnError)
{
    for (const PATCH& patch : kPatches) {
        SCOPED_TRACE(patch.pszName);
        std::string strWhy;
        std::string strFilm = Patched(patch, &strWhy);
        ASSERT_FALSE(strFilm.empty()) << strWhy;
        fixture::CTempFile file(strFilm);
        fixture::CRun run = fixture::RunDump("--check " + fixture::ShellQuote(file.m_strPath));
        bool bError = false;
        // The table holds rule ids without severities, so the severity comes from the catalogue.
        // Status 3 is due only when the rule is an Error; a row that breaks a warning or an info
        // must leave 0.
        for (const CHECK_RULE& rule : GetCheckRules())
            if (std::string(rule.pszId) == patch.pszRule) bError = rule.eSeverity == ESeverity::Error;
        EXPECT_EQ(run.nStatus, bError ? 3 : 0) << run.strErr;
        // rfind from position 0 can match only at the very start, so the output has to begin with
        // the header.
        EXPECT_EQ(run.strOut.rfind("severity\trule\tpath\ttype\toffset\tmessage\n", 0), 0u);
        // The tabs on both sides tie the rule and the path to whole columns: "moov" does not match
        // a line for "moov/mvhd".
        EXPECT_NE(run.strOut.find(std::string("\t") + patch.pszRule + "\t" + patch.pszAt + "\t"), std::string::npos)
            << run.strOut;
    }
    fixture::CRun run = fixture::RunDump("--check " + std::string(TESSERY_SAMPLES_DIR) + "/h264_aac.mp4");
    EXPECT_EQ(run.nStatus, 0);
    // The header alone: the unpatched film has no finding of any severity.
    EXPECT_EQ(run.strOut, "severity\trule\tpath\ttype\toffset\tmessage\n");
}

TEST(CheckFilms, DumpToolJson)
{
    std::string strWhy;
    fixture::CTempFile file(Patched(kPatches[9], &strWhy));
    fixture::CRun run = fixture::RunDump("--check --json " + fixture::ShellQuote(file.m_strPath));
    EXPECT_EQ(run.nStatus, 3);
    EXPECT_EQ(run.strOut.rfind("{\"format\":1,\"errors\":1,\"warnings\":0,\"infos\":0,\"problems\":[{", 0), 0u)
        << run.strOut;
    EXPECT_NE(run.strOut.find("\"rule\":\"media.timescale-zero\""), std::string::npos);
    // One box named in two ways. The type path counts among siblings of the same type, the index
    // path among all siblings from 0: the second trak is the moov's third child, after the mvhd
    // and the first trak, hence /1/2.
    EXPECT_NE(run.strOut.find("\"path\":\"moov/trak[1]/mdia/mdhd\",\"index_path\":\"/1/2/2/0\""), std::string::npos);
    EXPECT_NE(run.strOut.find("\"field_size\":4"), std::string::npos);
    // The first newline is also the last character, so the JSON is a single line.
    EXPECT_EQ(run.strOut.find('\n'), run.strOut.size() - 1);
    // TSV is the lines' form already.
    fixture::CRun lines = fixture::RunDump("--check " + fixture::ShellQuote(file.m_strPath));
    fixture::CRun tsv = fixture::RunDump("--check --tsv " + fixture::ShellQuote(file.m_strPath));
    EXPECT_EQ(tsv.nStatus, 3);
    EXPECT_EQ(tsv.strOut, lines.strOut);
}

// Several files: each line names its file, the header once; a line of JSON a
// file with --jsonl; 3 when any has an error.
TEST(CheckFilms, DumpToolChecksSeveralFiles)
{
    std::string strWhy;
    fixture::CTempFile file(Patched(kPatches[9], &strWhy));
    std::string strGood = std::string(TESSERY_SAMPLES_DIR) + "/h264_aac.mp4";
    // The faulty film comes first, so its status 3 has to outlast the good film after it.
    std::string strArgs = fixture::ShellQuote(file.m_strPath) + " " + strGood;
    fixture::CRun run = fixture::RunDump("--check " + strArgs);
    EXPECT_EQ(run.nStatus, 3);
    // The good film adds no line. 983 is the offset of the second track's mdhd in the sample; the
    // patch overwrites bytes in place and does not move it, but a newly made sample could.
    EXPECT_EQ(run.strOut, "file\tseverity\trule\tpath\ttype\toffset\tmessage\n" + file.m_strPath +
                              "\terror\tmedia.timescale-zero\tmoov/trak[1]/mdia/mdhd\tmdhd\t983\tmdhd timescale is 0\n");
    fixture::CRun jsonl = fixture::RunDump("--check --jsonl " + strArgs);
    EXPECT_EQ(jsonl.nStatus, 3);
    EXPECT_EQ(jsonl.strOut.rfind("{\"format\":1,\"file\":\"" + file.m_strPath + "\",\"errors\":1,", 0), 0u)
        << jsonl.strOut;
    // Unlike the lines form, --jsonl writes a record for a film without findings. The leading
    // newline shows that it starts a line of its own.
    EXPECT_NE(jsonl.strOut.find("\n{\"format\":1,\"file\":\"" + strGood +
                                "\",\"errors\":0,\"warnings\":0,\"infos\":0,\"problems\":[]}\n"),
              std::string::npos)
        << jsonl.strOut;
    fixture::CRun good = fixture::RunDump("--check -j 2 " + strGood + " " + strGood);
    EXPECT_EQ(good.nStatus, 0);
    EXPECT_EQ(good.strOut, "file\tseverity\trule\tpath\ttype\toffset\tmessage\n");
}

}  // namespace

namespace {

// A trex of a track the moov does not have: the track that has none is
// named at the mvex, and each of its trafs at its tfhd.
TEST(CheckFilms, ATrackWithoutTrexIsNamedAtTheMvexAndItsFragments)
{
    std::string strWhy;
    std::string strFilm =
        fixture::PatchFilm(ReadSample("h264_aac_frag.mp4"), "moov/mvex/trex", "track_ID", 0, 4, 9, &strWhy);
    ASSERT_FALSE(strFilm.empty()) << strWhy;
    CHECKED checked(strFilm);
    std::set<std::string> before = Keys(CHECKED(ReadSample("h264_aac_frag.mp4")).result);
    int nMvex = 0, nTfhd = 0;
    for (const BOX_PROBLEM& p : checked.result.arrProblems) {
        // The sample's own findings are set aside, so that the last branch fails only on something
        // the new track_ID caused.
        if (before.count(Key(p))) continue;
        if (p.eCheck == ECheck::ExtendsMissing && FormatTypePath(p.pBox) == "moov/mvex") ++nMvex;
        else if (p.eCheck == ECheck::FragmentTrackNoExtends && std::string(p.pBox->GetType()) == "tfhd") ++nTfhd;
        else ADD_FAILURE() << Key(p);
    }
    EXPECT_EQ(nMvex, 1);
    // The number of tfhds depends on how many fragments carry the track, so the test asks only for
    // more than one.
    EXPECT_GT(nTfhd, 1);
    // Both kinds must count as errors, and nothing else may. This holds because the unpatched film
    // has none.
    EXPECT_EQ(checked.result.nErrors, nMvex + nTfhd);
}

}  // namespace

namespace {

// The ftyp's bytes read as an mdat: no sample points into it.
TEST(CheckFilms, AnMdatNoSamplePointsIntoIsAWarning)
{
    std::string strFilm = ReadSample("h264_aac.mp4");
    // Bytes 4 to 7 are the first box's type, after its 4-byte size. The new type is as long as the
    // old one, so no offset moves and the sample tables still point into the real mdat.
    strFilm.replace(4, 4, "mdat");
    CHECKED checked(strFilm);
    std::set<std::string> keys = Keys(checked.result);
    // The whole set is compared, because one change has three effects: the new mdat is unused, the
    // ftyp is gone, and an mdat now stands before the moov.
    EXPECT_EQ(keys, (std::set<std::string>{"warning hint.mdat-unused mdat", "warning file.ftyp-missing moov",
                                           "info hint.moov-after-mdat moov"}));
    EXPECT_EQ(checked.result.nErrors, 0);
}

}  // namespace
