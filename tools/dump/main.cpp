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

#include "Box.h"
#include "BoxParser.h"
#include "DumpWriter.h"
#include "FieldsText.h"
#include "FileByteSource.h"
#include "SampleInfo.h"
#include "StandardScan.h"
#ifndef TESSERY_DUMP_MAP
#define TESSERY_DUMP_MAP 0
#endif
#ifndef TESSERY_VERSION
#define TESSERY_VERSION "1.0.0.1"
#endif
#if TESSERY_DUMP_MAP
#include <QGuiApplication>

#include "MapOutput.h"
#endif

namespace {

const char kUsage[] =
    "usage: tessery-dump [--iso] [--fields | --tsv | --json] FILE\n"
    "       tessery-dump [--iso] --map WIDTHxHEIGHT FILE\n"
    "       tessery-dump [--iso] --png OUT.png --size WIDTHxHEIGHT FILE\n"
    "       tessery-dump --help | --version\n"
    "  (no option)  indented tree: type, offset and size of each box\n"
    "  --fields     the tree with the values each box's class reads, then\n"
    "               the sample-table record as the scan left it\n"
    "  --tsv        path, type, offset, size, child count; tab-separated\n"
    "  --json       the tree as nested JSON objects\n"
    "  --map        the box map of a client area that size, a box a line:\n"
    "               path, type, left, top, right, bottom, label width, height\n"
    "  --png        the box map rendered as the viewer paints it\n"
    "  --iso        scan by the standard's rules instead of the viewer's own:\n"
    "               64-bit sizes, children only where the format has them,\n"
    "               damaged boxes marked (a last TSV column), files of any size\n"
    "  --help       this text;  --version  the program's name and version\n"
    "Exit status: 0 done, 1 the file could not be read or written, 2 bad usage.\n";

// A usage mistake: what is wrong (and the argument it is about), then the usage.
int Usage(const char* pszCause, const char* pszArgument = nullptr)
{
    if (pszArgument) std::fprintf(stderr, "tessery-dump: %s '%s'\n", pszCause, pszArgument);
    else std::fprintf(stderr, "tessery-dump: %s\n", pszCause);
    std::fputs(kUsage, stderr);
    return 2;
}

const char kBadSize[] = "not a size from 1x1 to 16384x16384:";

enum class EFormat { Tree, Fields, Tsv, Json, Map, Png };

struct OPTIONS {
    EFormat eFormat = EFormat::Tree;
    bool bIso = false;
    const char* pszFile = nullptr;
    const char* pszPng = nullptr;
    int cx = 0, cy = 0;
    bool bSize = false;
};

// "800x600": both from 1 to 16384.
bool ParseSize(const char* psz, int* pcx, int* pcy)
{
    int cx = 0, cy = 0;
    char x = 0, rest = 0;
    if (std::sscanf(psz, "%d%c%d%c", &cx, &x, &cy, &rest) != 3 || x != 'x') return false;
    if (cx < 1 || cy < 1 || cx > 16384 || cy > 16384) return false;
    *pcx = cx;
    *pcy = cy;
    return true;
}

// 0 when the command line is good, else the exit status.
int ParseArguments(int argc, char** argv, OPTIONS* p)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if ((std::strcmp(a, "--map") == 0 || std::strcmp(a, "--png") == 0 || std::strcmp(a, "--size") == 0) &&
            i + 1 >= argc)
            return Usage("a value must follow", a);
        if (std::strcmp(a, "--map") == 0) {
            p->eFormat = EFormat::Map;
            if (!ParseSize(argv[++i], &p->cx, &p->cy)) return Usage(kBadSize, argv[i]);
            p->bSize = true;
        } else if (std::strcmp(a, "--png") == 0) {
            p->eFormat = EFormat::Png;
            p->pszPng = argv[++i];
        } else if (std::strcmp(a, "--size") == 0) {
            if (!ParseSize(argv[++i], &p->cx, &p->cy)) return Usage(kBadSize, argv[i]);
            p->bSize = true;
        } else if (std::strcmp(a, "--fields") == 0) {
            p->eFormat = EFormat::Fields;
        } else if (std::strcmp(a, "--tsv") == 0) {
            p->eFormat = EFormat::Tsv;
        } else if (std::strcmp(a, "--json") == 0) {
            p->eFormat = EFormat::Json;
        } else if (std::strcmp(a, "--iso") == 0) {
            p->bIso = true;
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (std::strcmp(a, "--version") == 0) {
            std::printf("tessery-dump %s\n", TESSERY_VERSION);
            std::exit(0);
        } else if (std::strcmp(a, "--") == 0 && i + 1 < argc && !p->pszFile) {
            p->pszFile = argv[++i];
        } else if (a[0] == '-' && a[1] != 0) {
            return Usage("unknown option", a);
        } else if (!p->pszFile) {
            p->pszFile = a;
        } else {
            return Usage("only one file at a time; extra argument", a);
        }
    }
    if (!p->pszFile) return Usage("no file named");
    if (p->eFormat == EFormat::Png && !p->bSize) return Usage("--png needs --size WIDTHxHEIGHT");
    if (p->eFormat != EFormat::Png && p->eFormat != EFormat::Map && p->bSize) return Usage("--size goes with --png");
    return 0;
}

int Fail(const char* pszName, const std::string& strWhy)
{
    std::fprintf(stderr, "tessery-dump: %s: %s\n", pszName, strWhy.c_str());
    return 1;
}

#if !TESSERY_DUMP_MAP
// The drawing modes need Qt: they run in tessery-dump-draw, next to this program.
int RunDrawingTool(char** argv)
{
    char szSelf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", szSelf, sizeof szSelf - 1);
    std::string strTool = "tessery-dump-draw";
    if (n > 0) {
        std::string strSelf(szSelf, (size_t)n);
        strTool = strSelf.substr(0, strSelf.rfind('/') + 1) + strTool;
    }
    ::execv(strTool.c_str(), argv);
    return Fail(strTool.c_str(), std::string("cannot run it for --map and --png: ") + std::strerror(errno));
}
#endif

int Dump(const OPTIONS& opt, CFileByteSource& source, int argc, char** argv);

}  // namespace

int main(int argc, char** argv)
{
    OPTIONS opt;
    if (int nStatus = ParseArguments(argc, argv, &opt)) return nStatus;
#if !TESSERY_DUMP_MAP
    if (opt.eFormat == EFormat::Map || opt.eFormat == EFormat::Png) return RunDrawingTool(argv);
#endif

    // The viewer's own rules read 32-bit positions; the standard's any.
    CFileByteSource source;
    std::string strError;
    if (!source.Open(opt.pszFile, &strError, opt.bIso ? INT64_MAX : CFileByteSource::kMaxLength))
        return Fail(opt.pszFile, strError);
    try {
        return Dump(opt, source, argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail(opt.pszFile, "out of memory");
    }
}

namespace {

// Scans and writes; argc and argv are Qt's, for the drawing modes.
int Dump(const OPTIONS& opt, CFileByteSource& source, [[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
    std::unique_ptr<CBox> pRoot;
    int64_t nBoxCount = 0;
    std::unique_ptr<CBoxParser> pParser;
    if (opt.bIso) {
        CStandardScan scan(&source);
        pRoot.reset(scan.BuildTree());
        nBoxCount = scan.GetBoxCount();
    } else {
        pParser = std::make_unique<CBoxParser>(&source);
        pRoot.reset(pParser->BuildTree());
        nBoxCount = pParser->GetBoxCount();
    }
    if (source.HasReadError()) return Fail(opt.pszFile, source.GetReadError());
    int64_t nNow = source.GetLengthNow();
    if (nNow >= 0 && nNow != source.GetSize())
        return Fail(opt.pszFile, "the file changed while it was read (its length went from " +
                                     std::to_string(source.GetSize()) + " to " + std::to_string(nNow) + " bytes)");
    const CSampleInfo* pInfo = pParser ? pParser->FindSampleInfo() : nullptr;
    if (pInfo && pInfo->HasDroppedTable()) return Fail(opt.pszFile, "out of memory: a sample table could not be kept");

    DUMP_STYLE style;
    style.bStandard = opt.bIso;
    switch (opt.eFormat) {
    case EFormat::Tree: WriteTree(stdout, pRoot.get(), nBoxCount, style); break;
    case EFormat::Fields:
        style.bFields = true;
        WriteTree(stdout, pRoot.get(), nBoxCount, style);
        if (pParser) std::printf("%s\n", DescribeSampleInfo(pParser->FindSampleInfo()).c_str());
        break;
    case EFormat::Tsv: WriteTsv(stdout, pRoot.get(), style); break;
    case EFormat::Json: WriteJson(stdout, pRoot.get(), style); break;
    case EFormat::Map:
    case EFormat::Png: {
#if TESSERY_DUMP_MAP
        // Measures with the application font, as the viewer does; no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        std::string strError;
        if (opt.eFormat == EFormat::Map) {
            WriteMap(stdout, pRoot.get(), opt.cx, opt.cy, style);
        } else if (!WritePng(opt.pszPng, source, pRoot.get(), (int32_t)nBoxCount, opt.cx, opt.cy, &strError)) {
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
