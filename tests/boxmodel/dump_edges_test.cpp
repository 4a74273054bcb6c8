// SPDX-License-Identifier: Apache-2.0
// tessery-dump at its edges: types of any bytes read back by the one rule
// (JSON through a real parser), numbers too long for 32 bits in every mode,
// missing fields, the sample record's five sizes, the depth where the
// indentation stops, the root without fields; sizes at and past their
// limits; and the exit status when the output, the disk or the file fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"

using namespace fixture;

namespace {

// High half first, as box fields are stored: 10000000000 becomes U32(2) followed by
// U32(0x540BE400).
std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }

// A folder of its own under /tmp, removed with all it holds.
struct CFolder {
    CFolder()
    {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
        char sz[] = "/tmp/tessery-edges-XXXXXX";
        m_str = mkdtemp(sz) ? sz : "";
    }
    // The object owns the folder on disk, so keep it a local that is not copied: the end of a copy
    // would remove the files under the original. The "!" uses up the result of system, which a
    // cast to void alone does not do for every compiler.
    ~CFolder() { (void)!std::system(("rm -rf " + ShellQuote(m_str)).c_str()); }
    // Writes strBytes to a file in the folder and returns its full path. A file of the same name
    // is replaced, which the last test relies on to restore its film between runs.
    std::string Put(const std::string& strName, const std::string& strBytes) const
    {
        std::string strPath = m_str + "/" + strName;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a tool is started on the path.
        std::ofstream(strPath, std::ios::binary) << strBytes;
        return strPath;
    }
    std::string m_str;
};

// The text a type or field is written as, read back: "\\" a backslash,
// "\xNN" a byte, anything else itself.
std::string ReadBack(const std::string& str)
{
    // One pass from left to right, so an escaped backslash is used up before the character after
    // it is looked at: the five characters \\x41 read back as the four characters \x41, not as the
    // letter A.
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == '\\') {
            strOut += '\\';
            ++i;
        } else if (str[i] == '\\' && i + 3 < str.size() && str[i + 1] == 'x') {
            // Two hex digits make one byte. The step of 3 below and the loop's own step together
            // pass the four characters of \xNN.
            strOut += (char)std::stoi(str.substr(i + 2, 2), nullptr, 16);
            i += 3;
        } else {
            strOut += str[i];
        }
    }
    return strOut;
}

std::vector<std::string> Split(const std::string& str, char c)
{
    // Starts with one empty part and keeps empty ones, so text that ends in the separator yields a
    // last empty element. Line counts below include it.
    std::vector<std::string> arr(1);
    for (char ch : str) {
        if (ch == c) arr.emplace_back();
        else arr.back() += ch;
    }
    return arr;
}

// Each box of a JSON document (or of each JSON line's tree) parsed by
// python3's json, depth first: "type<TAB>offset<TAB>size" a line, the type as
// written (still escaped by the rule above).
CRun JsonBoxes(const std::string& strArgs)
{
    // The script reads line by line, so a --json document has to stand on a single line too. A
    // --jsonl line holds the root under "tree", while a --json document is the root itself, hence
    // o.get("tree", o). A shell pipeline ends with the status of its last command, so a parse
    // error or a failed assert in python3 shows up as a non-zero nStatus.
    return RunShell(std::string(TESSERY_DUMP_TOOL) + " " + strArgs +
                    " | python3 -c 'import json, sys\n"
                    "def walk(b):\n"
                    "    print(\"%s\\t%d\\t%d\" % (b[\"type\"], b[\"offset\"], b[\"size\"]))\n"
                    "    for c in b[\"children\"]: walk(c)\n"
                    "for line in sys.stdin:\n"
                    "    o = json.loads(line)\n"
                    "    assert o[\"format\"] == 1\n"
                    "    walk(o.get(\"tree\", o))\n'");
}

}  // namespace

TEST(DumpEdges, TypesOfAnyBytesReadBackInEveryModeAndParseAsJson)
{
    // A zero byte, backslashes, quotes, DEL, a tilde and ©.
    const std::vector<std::string> arrTypes = {std::string("a\0bc", 4), "\\\\\"~", "\"q\"\x7f", "~~~~", "\xa9nam"};
    // ftyp takes 20 bytes and each box after it 10 (an 8-byte header and "xy"), so the box of type
    // i starts at 20 + 10 * i.
    std::string strBytes = Box("ftyp", "isom" + U32(0) + "isom");
    for (const std::string& strType : arrTypes) strBytes += Box(strType, "xy");
    CFolder folder;
    const std::string f = ShellQuote(folder.Put("types.mp4", strBytes));
    for (bool bIso : {false, true}) {
        // The own rules end a type at its first zero byte.
        std::vector<std::string> arrWant = arrTypes;
        // Under --iso all four bytes count, so "a", zero, "bc" comes back whole; without it just
        // "a" is left.
        if (!bIso) arrWant[0] = "a";
        const std::string strRules = bIso ? "--iso " : "";
        CRun tsv = RunDump(strRules + "--tsv " + f);
        ASSERT_EQ(tsv.nStatus, 0) << tsv.strErr;
        std::vector<std::string> arrLines = Split(tsv.strOut, '\n');
        // Root, ftyp, the five types and the empty part after the last newline: 8 in all.
        ASSERT_EQ(arrLines.size(), arrTypes.size() + 3) << tsv.strOut;
        for (size_t i = 0; i < arrTypes.size(); ++i) {
            // i + 2 skips the root and ftyp lines. The columns are path, type, offset, size and
            // number of children, and --iso adds one more, so the count is checked as a minimum.
            std::vector<std::string> arrColumns = Split(arrLines[i + 2], '\t');
            ASSERT_GE(arrColumns.size(), 5u) << arrLines[i + 2];
            EXPECT_EQ(ReadBack(arrColumns[1]), arrWant[i]) << strRules << arrLines[i + 2];
            EXPECT_EQ(arrColumns[2], std::to_string(20 + 10 * i)) << arrLines[i + 2];
        }
        // The same types and offsets must come out of a real JSON parser, where the backslashes of
        // the rule are themselves escaped once more.
        for (const char* pszMode : {"--json ", "--jsonl ", "--json --fields ", "--jsonl --fields "}) {
            CRun json = JsonBoxes(strRules + pszMode + f);
            ASSERT_EQ(json.nStatus, 0) << pszMode << json.strErr;
            arrLines = Split(json.strOut, '\n');
            ASSERT_EQ(arrLines.size(), arrTypes.size() + 3) << json.strOut;
            for (size_t i = 0; i < arrTypes.size(); ++i) {
                std::vector<std::string> arrColumns = Split(arrLines[i + 2], '\t');
                ASSERT_EQ(arrColumns.size(), 3u) << arrLines[i + 2];
                EXPECT_EQ(ReadBack(arrColumns[0]), arrWant[i]) << strRules << pszMode << arrLines[i + 2];
                EXPECT_EQ(arrColumns[1], std::to_string(20 + 10 * i)) << arrLines[i + 2];
            }
        }
        // Printable ASCII stands for itself: the tilde, the quote, not \x7e or \x22.
        EXPECT_NE(tsv.strOut.find("\t~~~~\t"), std::string::npos) << tsv.strOut;
        // The quotes stay as they are in TSV; just the DEL byte turns into the four characters
        // \x7f.
        EXPECT_NE(tsv.strOut.find("\t\"q\"\\x7f\t"), std::string::npos) << tsv.strOut;
        // Each of the two backslashes is doubled, so the four-byte type is written with six
        // characters.
        EXPECT_NE(tsv.strOut.find("\t\\\\\\\\\"~\t"), std::string::npos) << tsv.strOut;
    }
}

TEST(DumpEdges, NumbersPastThirtyTwoBitsAreWrittenExactlyInEveryMode)
{
    // A sparse file: ftyp, an mdat of 10^10 bytes of no disk space, then a
    // moov whose offset has eleven digits; its mvhd says a duration of 2^40.
    const uint64_t nMdat = 10000000000ull;
    // The size of mdat counts its own header, so moov starts right at 20 + 10000000000 =
    // 10000000020.
    const uint64_t nMoovAt = 20 + nMdat, nDuration = 1ull << 40;
    const std::string strMoov =
        Box("moov", FullBox("mvhd", 1, 0, U64(0) + U64(0) + U32(1000) + U64(nDuration) + Zeros(80)));
    CFolder folder;
    // A 32-bit size of 1 says that the real size follows the type as 64 bits. Just this 16-byte
    // header of mdat is written here, none of its content.
    const std::string strPath = folder.Put("big.mp4", Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat") + U64(nMdat));
    {
        // Opened for reading as well as writing because an output stream opened for writing alone
        // would empty the file. Writing after a seek past the end leaves a hole that reads as
        // zeros.
        std::fstream out(strPath, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp((std::streamoff)nMoovAt);
        out << strMoov;
        ASSERT_TRUE(out.good());
    }
    const uint64_t nLength = nMoovAt + strMoov.size();
    const std::string f = ShellQuote(strPath), strMoovAt = std::to_string(nMoovAt);
    CRun tree = RunDump("--iso " + f);
    EXPECT_EQ(tree.nStatus, 0) << tree.strErr;
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the root line, without searching the rest.
    EXPECT_EQ(tree.strOut.rfind("root  offset 0  size " + std::to_string(nLength) + "\n", 0), 0u) << tree.strOut;
    EXPECT_NE(tree.strOut.find("  mdat  offset 20  size " + std::to_string(nMdat) + "\n"), std::string::npos);
    EXPECT_NE(tree.strOut.find("  moov  offset " + strMoovAt + "  size " + std::to_string(strMoov.size()) + "\n"),
              std::string::npos)
        << tree.strOut;
    CRun tsv = RunDump("--iso --tsv " + f);
    EXPECT_EQ(tsv.nStatus, 0) << tsv.strErr;
    // The root's path is empty, so its line starts with the tab. It has three children, and the
    // last column, for damage, is empty.
    EXPECT_NE(tsv.strOut.find("\troot\t0\t" + std::to_string(nLength) + "\t3\t\n"), std::string::npos) << tsv.strOut;
    // /2/0 is the first child of the root's third child, counted from 0. mvhd follows the 8-byte
    // header of moov and is 8 + 4 + 8 + 8 + 4 + 8 + 80 = 120 bytes long.
    EXPECT_NE(tsv.strOut.find("/2/0\tmvhd\t" + std::to_string(nMoovAt + 8) + "\t120\t0\t\n"), std::string::npos)
        << tsv.strOut;
    for (const char* pszMode : {"--json", "--jsonl"}) {
        CRun json = JsonBoxes(std::string("--iso ") + pszMode + " " + f);
        EXPECT_EQ(json.nStatus, 0) << json.strErr;
        EXPECT_EQ(json.strOut, "root\t0\t" + std::to_string(nLength) + "\nftyp\t0\t20\nmdat\t20\t" +
                                   std::to_string(nMdat) + "\nmoov\t" + strMoovAt + "\t128\nmvhd\t" +
                                   std::to_string(nMoovAt + 8) + "\t120\n")
            << pszMode;
    }
    // The details: the duration's number and the offset of its bytes.
    CRun fields = RunShell(std::string(TESSERY_DUMP_TOOL) + " --iso --json --fields --path /2/0 " + f +
                           " | python3 -c 'import json, sys\n"
                           "for x in json.load(sys.stdin)[\"fields\"]:\n"
                           "    if x[\"name\"] == \"duration\": print(x[\"number\"], x[\"offset\"])\n'");
    // Past the start of moov come two box headers (8 + 8), version and flags (4), two 64-bit times
    // (8 + 8) and the timescale (4), so the duration's bytes are at 10000000060.
    EXPECT_EQ(fields.strOut, std::to_string(nDuration) + " " + std::to_string(nMoovAt + 8 + 8 + 4 + 8 + 8 + 4) + "\n")
        << fields.strErr;
    CRun details = RunDump("--iso --fields --path /2/0 " + f);
    EXPECT_NE(details.strOut.find("    duration: " + std::to_string(nDuration)), std::string::npos) << details.strOut;
}

TEST(DumpEdges, ADeclaredSizeOfSixtyFourBitsIsWrittenAsDeclared)
{
    // Sizes past INT64_MAX run past any parent; written, they are as the header says.
    for (uint64_t nDeclared : {(uint64_t)0x8000000000000005ull, (uint64_t)UINT64_MAX}) {
        // mdat starts at 28, after ftyp and the header of moov. Adding the larger size to 28 in 64
        // bits would wrap to 27, an end before the start, and the smaller one would be negative as
        // a signed number; both must still be reported as damage and printed unsigned.
        CFolder folder;
        const std::string f = ShellQuote(folder.Put(
            "huge.mp4", Box("ftyp", "isom" + U32(0) + "isom") + Box("moov", Header(1, "mdat") + U64(nDeclared) + Zeros(8)) +
                            Box("free")));
        const std::string strSize = std::to_string(nDeclared);
        CRun tree = RunDump("--iso " + f);
        EXPECT_NE(tree.strOut.find("    mdat  offset 28  size " + strSize + "  damaged: "), std::string::npos)
            << tree.strOut;
        CRun tsv = RunDump("--iso --tsv " + f);
        // The last column has to be there but its text is left open; the tree line above pins only
        // the word "damaged".
        EXPECT_NE(tsv.strOut.find("/1/0\tmdat\t28\t" + strSize + "\t0\t"), std::string::npos) << tsv.strOut;
        for (const char* pszMode : {"--json", "--jsonl"}) {
            CRun json = JsonBoxes(std::string("--iso ") + pszMode + " " + f);
            EXPECT_NE(json.strOut.find("mdat\t28\t" + strSize + "\n"), std::string::npos) << pszMode << json.strOut;
        }
    }
}

TEST(DumpEdges, MissingFieldsAreWrittenMissingAndTheRootHasNoFields)
{
    // An mvhd cut after its timescale.
    CFolder folder;
    // mvhd starts at 28 and its timescale takes bytes 48 to 51. The file, moov and mvhd all end at
    // 52, just where the duration would begin.
    const std::string f = ShellQuote(folder.Put(
        "cut.mp4", Box("ftyp", "isom" + U32(0) + "isom") + Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000)))));
    CRun tree = RunDump("--fields " + f);
    EXPECT_EQ(tree.nStatus, 0) << tree.strErr;
    std::vector<std::string> arrLines = Split(tree.strOut, '\n');
    ASSERT_GE(arrLines.size(), 2u);
    EXPECT_EQ(arrLines[0], "root  offset 0  size 52");
    EXPECT_EQ(arrLines[1], "  ftyp  offset 0  size 20");   // no field lines for the root
    EXPECT_NE(tree.strOut.find("        timescale: 1000\n        duration: (missing)\n        rate: (missing)\n"),
              std::string::npos)
        << tree.strOut;
    for (const char* pszMode : {"--json", "--jsonl"}) {
        // children[1] is moov and its children[0] is mvhd; fields 6 to 8 are the timescale and the
        // first two that did not fit. The items are sorted so that the order of keys in the output
        // does not matter.
        CRun json = RunShell(std::string(TESSERY_DUMP_TOOL) + " --fields " + pszMode + " " + f +
                             " | python3 -c 'import json, sys\n"
                             "o = json.load(sys.stdin)\n"
                             "root = o.get(\"tree\", o)\n"
                             "print(\"fields\" in root)\n"
                             "mvhd = root[\"children\"][1][\"children\"][0]\n"
                             "for x in mvhd[\"fields\"][6:9]: print(sorted(x.items()))\n"
                             "print(mvhd[\"stopped\"])\n'");
        // A missing field keeps its name, offset and size but has "missing" in place of "number"
        // and "value". Both missing fields give 52, the offset where reading stopped, rather than
        // places further on.
        EXPECT_EQ(json.strOut, "False\n"
                               "[('name', 'timescale'), ('number', 1000), ('offset', 48), ('size', 4), ('value', '1000')]\n"
                               "[('missing', True), ('name', 'duration'), ('offset', 52), ('size', 4)]\n"
                               "[('missing', True), ('name', 'rate'), ('offset', 52), ('size', 4)]\n"
                               "stopped at offset 52: duration runs past the box\n")
            << pszMode << "\n" << json.strErr;
    }
}

TEST(DumpEdges, TheSampleRecordListsFiveSizesAndMarksMore)
{
    // One below the limit, at it and one past it: five sizes are listed in full without the dots,
    // six give the first five and " ...".
    for (uint32_t nEntries : {4u, 5u, 6u}) {
        // A sample_size of 0 means that the samples have sizes of their own, so a table of
        // sample_count entries follows.
        std::string strSizes = U32(0) + U32(nEntries), strWant;
        for (uint32_t i = 0; i < nEntries; ++i) {
            strSizes += U32(1000 + i);
            if (i < 5) strWant += " " + std::to_string(1000 + i);
        }
        if (nEntries > 5) strWant += " ...";
        CFolder folder;
        const std::string f = ShellQuote(folder.Put(
            "sizes.mp4", Box("ftyp", "isom" + U32(0) + "isom") +
                             Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", FullBox("stsz", 0, 0, strSizes))))))));
        CRun run = RunDump("--fields " + f);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        std::string strLine = "\nsample_size 0 sample_count " + std::to_string(nEntries) + " stored " +
                              std::to_string(nEntries) + ":" + strWant + "\n";
        // The newlines at both ends of strLine make this a match of a whole line, so an extra size
        // or stray dots would fail it.
        EXPECT_NE(run.strOut.find(strLine), std::string::npos) << nEntries << "\n" << run.strOut;
    }
}

TEST(DumpEdges, IndentationStopsAtSixtyFourLevelsAndDeeperLinesSayTheirDepth)
{
    // 70 levels of boxes inside one another, and a box after them.
    std::string strBytes = Box("leaf");
    // Each turn wraps one more box around the last. The first wrapper, a moov, ends up at depth 69
    // and the last, also a moov, at depth 1, with the leaf at depth 70.
    for (int i = 0; i < 69; ++i) strBytes = Box(i % 2 ? "udta" : "moov", strBytes);
    CFolder folder;
    CRun run = RunDump(ShellQuote(folder.Put("deep.mp4", strBytes + Box("free"))));
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    std::vector<std::string> arrLines = Split(run.strOut, '\n');
    // The root, 70 nested boxes and the free box after them. With the root at depth 0 and one box
    // per level, the index of a line is its depth.
    ASSERT_GE(arrLines.size(), 72u) << run.strOut;
    // Depths on both sides of 64, and the two ends of the chain.
    for (int nDepth : {1, 63, 64, 65, 66, 70}) {
        const std::string strType = nDepth == 70 ? "leaf" : (70 - nDepth) % 2 ? "moov" : "udta";
        // Depth 64 still gets its full 128 spaces; depth 65 gets the same 128 and then "[depth 65]
        // moov".
        const std::string strWant = nDepth <= 64 ? std::string(2 * nDepth, ' ') + strType
                                                 : std::string(128, ' ') + "[depth " + std::to_string(nDepth) + "] " + strType;
        // Every level adds just an 8-byte header, so the box at depth 65 starts at 8 * 64 = 512.
        EXPECT_EQ(arrLines[nDepth].rfind(strWant + "  offset " + std::to_string(8 * (nDepth - 1)) + "  ", 0), 0u)
            << nDepth << ": " << arrLines[nDepth];
    }
}

TEST(DumpEdges, SizesAtTheirLimitsAndPast)
{
    CFolder folder;
    const std::string f = ShellQuote(folder.Put("film.mp4", Box("ftyp", "isom" + U32(0) + "isom") + Box("free")));
    // Besides zero, one past the limit, signs, spaces and missing or extra parts, some values
    // would pass if cut to fewer bits: 4294967297 is 2^32 + 1 and 18446744073709551617 is 2^64 +
    // 1, both 1 after wrapping.
    for (const char* pszSize : {"16385x1", "1x16385", "0x1", "1x0", "800x600x", "800x", "x600", "800x-600",
                                "-800x600", "+800x600", "800x+600", "800x 600", " 800x600", "4294967297x1",
                                "1x4294967297", "4294967296x4294967296", "18446744073709551617x1"}) {
        // The size is quoted for the shell so that those with spaces arrive as one argument. --map
        // and --png --size must refuse it with the same message.
        for (const std::string& strArgs : {std::string("--map ") + ShellQuote(pszSize) + " " + f,
                                           "--png " + ShellQuote(folder.m_str + "/out.png") + " --size " +
                                               ShellQuote(pszSize) + " " + f}) {
            CRun run = RunDump(strArgs);
            EXPECT_EQ(run.nStatus, 2) << strArgs;
            EXPECT_EQ(run.strErr, std::string("tessery-dump: not a size from 1x1 to 16384x16384: '") + pszSize +
                                      "'; try 'tessery-dump --help'\n")
                << strArgs;
        }
    }
    // None of the refused --png runs may have left a file behind.
    EXPECT_NE(access((folder.m_str + "/out.png").c_str(), F_OK), 0);
#if TESSERY_DRAWING
    // The root fills the client area of the size given.
    for (const char* pszSize : {"1x1", "16384x16384", "16384x1", "1x16384", "0800x600"}) {
        // The limits themselves are accepted in builds with drawing. A leading zero does not mean
        // octal: 0800x600 is 800 wide.
        CRun run = RunDump(std::string("--map ") + pszSize + " " + f);
        EXPECT_EQ(run.nStatus, 0) << pszSize << ": " << run.strErr;
        std::vector<std::string> arrSize = Split(pszSize, 'x');
        // The root comes first with an empty path, then two zeros, then the width and height asked
        // for.
        EXPECT_EQ(run.strOut.rfind("\troot\t0\t0\t" + std::to_string(std::stoi(arrSize[0])) + "\t" +
                                       std::to_string(std::stoi(arrSize[1])) + "\t",
                                   0),
                  0u)
            << pszSize << ": " << run.strOut;
    }
#endif
}

TEST(DumpEdges, AFileAfterTheEndOfOptionsAndAFileNamedDash)
{
    CFolder folder;
    // The three files are 28, 20 and 16 bytes long, so the root's size in the output tells which
    // one was read.
    const std::string strA = Box("ftyp", "isom" + U32(0) + "isom"), strB = Box("free", "abcd");
    folder.Put("a.mp4", strA + Box("free"));
    folder.Put("-b.mp4", strB + Box("skip"));
    folder.Put("-", Box("moov") + Box("free"));
    // Run from inside the folder, so that the names given to the tool really begin with a dash.
    const std::string strCd = "cd " + ShellQuote(folder.m_str) + " && " + TESSERY_DUMP_TOOL;
    // A file before "--" and one after it, both named.
    CRun two = RunShell(strCd + " --tsv a.mp4 -- -b.mp4");
    EXPECT_EQ(two.nStatus, 0) << two.strErr;
    // With two files each line gets the file's name as an extra first column; the runs on one file
    // below have no such column.
    EXPECT_EQ(two.strOut, "a.mp4\t\troot\t0\t28\t2\na.mp4\t/0\tftyp\t0\t20\t0\na.mp4\t/1\tfree\t20\t8\t0\n"
                          "-b.mp4\t\troot\t0\t20\t2\n-b.mp4\t/0\tfree\t0\t12\t0\n-b.mp4\t/1\tskip\t12\t8\t0\n");
    // Options after it are files too.
    CRun after = RunShell(strCd + " a.mp4 -- --tsv");
    // Status 1, not 2: "--tsv" was taken as the name of a file that does not exist.
    EXPECT_EQ(after.nStatus, 1);
    EXPECT_NE(after.strErr.find("--tsv: No such file or directory"), std::string::npos) << after.strErr;
    // "-" is standard input; the file of that name is "./-".
    CRun dash = RunShell(strCd + " --tsv - < a.mp4");
    EXPECT_EQ(dash.nStatus, 0) << dash.strErr;
    EXPECT_EQ(dash.strOut, "\troot\t0\t28\t2\n/0\tftyp\t0\t20\t0\n/1\tfree\t20\t8\t0\n");
    // Standard input is a.mp4 here as well, so a tool that took "./-" for it would print a root of
    // 28 bytes instead of 16.
    CRun named = RunShell(strCd + " --tsv ./- < a.mp4");
    EXPECT_EQ(named.nStatus, 0) << named.strErr;
    EXPECT_EQ(named.strOut, "\troot\t0\t16\t2\n/0\tmoov\t0\t8\t0\n/1\tfree\t8\t8\t0\n");
}

namespace {

// The read shim before the tool: a sanitized build's runtime need not come first.
std::string Shimmed(const std::string& strEnv)
{
    // Options already in ASAN_OPTIONS are kept, with a colon between them and the new one only if
    // there were any. The assignments stand before the command, so in a pipeline they reach the
    // tool and not python3.
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD=" +
           ShellQuote(TESSERY_READ_SHIM) + " " + strEnv + " ";
}

}  // namespace

TEST(DumpEdges, AnOutputOrADiskThatFailsOrAFileThatShrinksIsExitOne)
{
    // ftyp, a 1 MiB mdat, then the moov: its header is read only past the mdat.
    CFolder folder;
    // 20 + 1048584 + 116 = 1048720 bytes, the length named in the message below. Offset 600000
    // lies inside mdat, and the header of moov is at 1048604.
    const std::string strFilm = Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", std::string(1 << 20, 'm')) +
                                Box("moov", Box("mvhd", Zeros(100)));
    const std::string strPath = folder.Put("film.mp4", strFilm), f = ShellQuote(strPath);
    // mdat declares 20 bytes but only 12 are there, so this file is truly damaged, unlike the
    // film.
    const std::string strCut = ShellQuote(folder.Put("cut.mp4", Box("ftyp", "isom" + U32(0)) + Header(20, "mdat") + "abcd"));
    struct Case {
        std::string strPrefix;
        const char* pszOut;
        const char* pszWhy;
    } cases[] = {
        {"", " > /dev/full", "standard output: No space left on device\n"},
        {Shimmed("TESSERY_READ_SHIM_FAIL_AT=600000"), " > /dev/null", "film.mp4: Input/output error\n"},
        {Shimmed("TESSERY_READ_SHIM_SHRINK_TO=600000"), " > /dev/null",
         "film.mp4: the file changed while it was read (its length went from 1048720 to 600000 bytes)\n"},
    };
    // /dev/full refuses every write for lack of space. All modes must report the failure,
    // including the ones that print little.
    for (const Case& c : cases) {
        for (const char* pszMode : {"", "--tsv", "--json", "--jsonl", "--fields", "--iso", "--iso --jsonl --strict"}) {
            // Written anew before each run, so that every run starts from the full 1048720 bytes
            // whatever the one before did to the file.
            folder.Put("film.mp4", strFilm);
            CRun run = RunShell(c.strPrefix + TESSERY_DUMP_TOOL + " " + pszMode + " " + f + c.pszOut);
            EXPECT_EQ(run.nStatus, 1) << pszMode << " " << c.pszWhy;
            EXPECT_EQ(run.strErr.find("tessery-dump: "), 0u) << run.strErr;
            // Compares just the end of the message, because the path before it has a random folder
            // name. The min keeps the unsigned subtraction from wrapping when the message is
            // shorter than expected.
            EXPECT_EQ(run.strErr.substr(run.strErr.size() - std::min(run.strErr.size(), std::strlen(c.pszWhy))), c.pszWhy)
                << pszMode << ": " << run.strErr;
        }
    }
    // A JSON line tells the failure, and no damage the failure made up.
    for (const Case& c : {cases[1], cases[2]}) {
        // The /dev/full case is left out, since here standard output has to reach python3.
        folder.Put("film.mp4", strFilm);
        CRun line = RunShell(c.strPrefix + TESSERY_DUMP_TOOL + " --jsonl " + f + " " + strCut +
                             " | python3 -c 'import json, sys\n"
                             "for l in sys.stdin:\n"
                             "    o = json.loads(l)\n"
                             "    print(o[\"file\"].split(\"/\")[-1], o.get(\"error\", {}).get(\"status\"), \"damaged\" in o)\n'");
        // The film has an error with status 1 and no "damaged" key. The tool still goes on to
        // cut.mp4, which has no error but is marked damaged.
        EXPECT_EQ(line.strOut, "film.mp4 1 False\ncut.mp4 None True\n") << c.pszWhy << line.strErr;
    }
}
