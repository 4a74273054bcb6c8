// SPDX-License-Identifier: Apache-2.0
// tessery-dump: prints the box tree of a file, as the viewer scans it or, with
// --iso, as the standard has it. The drawing modes (--map, --png) are carried
// out by tessery-dump-draw, the same program built with Qt; the plain modes
// load no Qt at all.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "tools/dump/DiffOutput.h"
#include "tools/dump/DumpOptions.h"
#include "tools/dump/DumpWriter.h"
#include "tools/dump/FieldsText.h"
#include "boxmodel/FileByteSource.h"
#include "tools/dump/Extract.h"
#include "tools/dump/SamplesText.h"
#include "boxmodel/samples/SampleIndex.h"
#include "boxmodel/SampleInfo.h"
#include "boxmodel/ScanFile.h"
#ifndef TESSERY_DUMP_MAP
#define TESSERY_DUMP_MAP 0
#endif
#if TESSERY_DUMP_MAP
#include <QGuiApplication>

#include "tools/dump/MapOutput.h"
#endif

namespace {

int Fail(const char* pszName, const std::string& strWhy)
{
    std::fprintf(stderr, "tessery-dump: %s: %s\n", pszName, strWhy.c_str());
    return 1;
}

#if !TESSERY_DUMP_MAP
// The drawing modes need Qt: they run in tessery-dump-draw, which is installed
// in TESSERY_DRAW_DIR (relative to our own folder) and lies next to us in the
// build tree. Never a path relative to the working folder.
int RunDrawingTool(char** argv)
{
    char szSelf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", szSelf, sizeof szSelf);
    if (n <= 0 || n >= (ssize_t)sizeof szSelf) return Fail("tessery-dump-draw", "cannot find our own folder");
    std::string strDir(szSelf, (size_t)n);
    strDir.erase(strDir.rfind('/') + 1);
    std::string strTool;
    for (const char* pszPlace : {TESSERY_DRAW_DIR "/", ""}) {
        strTool = strDir + pszPlace + "tessery-dump-draw";
        ::execv(strTool.c_str(), argv);
    }
    return Fail(strTool.c_str(), std::string("cannot run it for --map and --png: ") + std::strerror(errno));
}
#endif

int Dump(const DUMP_OPTIONS& opt, CFileByteSource& source, int argc, char** argv);
int Diff(const DUMP_OPTIONS& opt, CFileByteSource& source);

}  // namespace

int main(int argc, char** argv)
{
    DUMP_OPTIONS opt;
    if (int nStatus = ParseDumpArguments(argc, argv, &opt)) return nStatus;
#if !TESSERY_DUMP_MAP
    if (opt.eFormat == EFormat::Map || opt.eFormat == EFormat::Png) return RunDrawingTool(argv);
#endif

    // How long a file the rules take is the scan's to say.
    CFileByteSource source;
    std::string strError;
    if (!source.Open(opt.pszFile, &strError, INT64_MAX)) return Fail(opt.pszFile, strError);
    try {
        if (opt.eFormat == EFormat::Diff) return Diff(opt, source);
        return Dump(opt, source, argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail(opt.pszFile, "out of memory");
    }
}

namespace {

// 0 when the scan of pszFile gave its tree, else 1 with the cause on
// standard error; the note of boxes past their parent in any case.
int CheckScan(const char* pszFile, const SCAN_RESULT& scan)
{
    switch (scan.eFailure) {
    case EScanFailure::None: break;
    case EScanFailure::TooLarge:
        return Fail(pszFile, "file too large (the limit is " + std::to_string(scan.nLimit) +
                                 " bytes, 2 GiB less one byte)");
    case EScanFailure::CannotRead: return Fail(pszFile, scan.strReadError);
    case EScanFailure::ChangedWhileRead:
        return Fail(pszFile, "the file changed while it was read (its length went from " +
                                 std::to_string(scan.nLength) + " to " + std::to_string(scan.nLengthNow) + " bytes)");
    case EScanFailure::OutOfMemory: return Fail(pszFile, "out of memory");
    case EScanFailure::Cancelled: return Fail(pszFile, "the scan was stopped");   // no progress sink here
    }
    if (scan.nCutLevels > 0)
        std::fprintf(stderr,
                     "tessery-dump: %s: note: %lld box%s run%s past %s parent; %s children were looked for only up "
                     "to the parent's end (the first box at offset %lld)\n",
                     pszFile, (long long)scan.nCutLevels, scan.nCutLevels == 1 ? "" : "es",
                     scan.nCutLevels == 1 ? "s" : "", scan.nCutLevels == 1 ? "its" : "their",
                     scan.nCutLevels == 1 ? "its" : "their", (long long)scan.nFirstCutOffset);
    if (scan.bTableLeftOut) return Fail(pszFile, "out of memory: a sample table could not be kept");
    return 0;
}

// --diff: both files scanned by the same rules and compared; 3 when they differ.
int Diff(const DUMP_OPTIONS& opt, CFileByteSource& source)
{
    CFileByteSource second;
    std::string strError;
    if (!second.Open(opt.pszSecondFile, &strError, INT64_MAX)) return Fail(opt.pszSecondFile, strError);
    EScanRules eRules = opt.bIso ? EScanRules::Standard : EScanRules::Own;
    SCAN_RESULT scan = ScanFile(source, eRules);
    if (int nStatus = CheckScan(opt.pszFile, scan)) return nStatus;
    SCAN_RESULT scanSecond = ScanFile(second, eRules);
    if (int nStatus = CheckScan(opt.pszSecondFile, scanSecond)) return nStatus;
    int64_t nDifferences = WriteDiff(stdout, BOX_DIFF_SIDE{scan.pTree->GetRoot(), &source},
                                     BOX_DIFF_SIDE{scanSecond.pTree->GetRoot(), &second});
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail("standard output", std::strerror(errno));
    return nDifferences > 0 ? 3 : 0;
}

// Scans and writes; argc and argv are Qt's, for the drawing modes.
int Dump(const DUMP_OPTIONS& opt, CFileByteSource& source, [[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
    SCAN_RESULT scan = ScanFile(source, opt.bIso ? EScanRules::Standard : EScanRules::Own);
    if (int nStatus = CheckScan(opt.pszFile, scan)) return nStatus;
    const CBox* pRoot = scan.pTree->GetRoot();
    int64_t nBoxCount = scan.pTree->GetBoxCount();

    // One box and what lies below it, or the whole tree.
    const CBox* pTop = opt.path.Find(pRoot);
    if (!pTop) return Fail(opt.pszFile, std::string("no box at ") + opt.pszPath);
    DUMP_STYLE style;
    style.bStandard = opt.bIso;
    style.bFields = opt.bFields;
    style.pReader = &source;
    switch (opt.eFormat) {
    case EFormat::Tree:
        WriteTree(stdout, pTop, nBoxCount, style);
        if (opt.bFields && !opt.bIso) std::printf("%s\n", DescribeSampleInfo(scan.pSampleInfo.get()).c_str());
        break;
    case EFormat::Tsv: WriteTsv(stdout, pTop, style); break;
    case EFormat::Json: WriteJson(stdout, pTop, style); break;
    case EFormat::Samples: {
        CSampleIndex index(pRoot, &source);
        SAMPLES_STYLE samples;
        samples.bJson = opt.bJson;
        samples.bTrack = opt.pszTrack != nullptr;
        samples.nTrackId = opt.nTrackId;
        samples.pszFile = opt.pszFile;
        if (!WriteSamples(stdout, stderr, index, samples))
            return Fail(opt.pszFile, std::string("no track with track_ID ") + opt.pszTrack);
        break;
    }
    case EFormat::Diff: break;   // Diff()
    case EFormat::Extract: {
        DUMP_FAILURE failure;
        std::string strNote;
        bool bDone = ExtractBox(pTop, source, opt.pszFile, opt.pszExtract, &failure, opt.bPartial, &strNote);
        if (!strNote.empty()) std::fprintf(stderr, "tessery-dump: %s: %s\n", opt.pszFile, strNote.c_str());
        if (!bDone) return Fail(failure.strFile.c_str(), failure.strWhy);
        break;
    }
    case EFormat::Map:
    case EFormat::Png: {
#if TESSERY_DUMP_MAP
        // Measures with the application font, as the viewer does; no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        std::string strError;
        if (opt.eFormat == EFormat::Map) {
            WriteMap(stdout, pTop, opt.cx, opt.cy, style, opt.bBytes);
        } else if (!WritePng(opt.pszPng, source, pTop, (int32_t)nBoxCount, opt.cx, opt.cy, opt.bBytes, &strError)) {
            return Fail(opt.pszPng, strError);
        }
#endif
        break;
    }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail("standard output", std::strerror(errno));
    return 0;
}

}  // namespace
