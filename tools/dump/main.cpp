// tessery-dump: prints the box tree of a file, as the viewer scans it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Box.h"
#include "BoxFields.h"
#include "BoxParser.h"
#include "DumpWriter.h"
#include "FileByteSource.h"
#ifndef TESSERY_DUMP_MAP
#define TESSERY_DUMP_MAP 0
#endif
#if TESSERY_DUMP_MAP
#include <QGuiApplication>

#include "MapOutput.h"
#endif

#ifndef TESSERY_VERSION
#define TESSERY_VERSION "1.0.0.1"
#endif

namespace {

// The usage text: on standard output when asked for, on standard error after a mistake.
void PrintUsage(FILE* pOut)
{
    std::fprintf(pOut,
                 "usage: tessery-dump [--fields | --tsv | --json] FILE\n"
#if TESSERY_DUMP_MAP
                 "       tessery-dump --map WIDTHxHEIGHT FILE\n"
                 "       tessery-dump --png OUT.png --size WIDTHxHEIGHT FILE\n"
#endif
                 "       tessery-dump --help | --version\n"
                 "  (no option)  indented tree: type, offset and size of each box\n"
                 "  --fields     the tree with the values each box's class reads, then\n"
                 "               the sample-table record as the scan left it\n"
                 "  --tsv        path, type, offset, size, child count; tab-separated\n"
                 "  --json       the tree as nested JSON objects\n"
#if TESSERY_DUMP_MAP
                 "  --map        the box map of a client area that size, a box a line:\n"
                 "               path, type, left, top, right, bottom, label width, height\n"
                 "  --png        the box map rendered as the viewer paints it\n"
#endif
                 "  --help       this text\n"
                 "  --version    the program's name and version\n"
                 "Exit status: 0 done, 1 the file could not be read or written, 2 bad usage.\n");
}

// A usage mistake: what is wrong, then the usage; exit status 2.
int UsageError(const char* pszCause, const char* pszWhat = nullptr)
{
    if (pszWhat) std::fprintf(stderr, "tessery-dump: %s '%s'\n", pszCause, pszWhat);
    else std::fprintf(stderr, "tessery-dump: %s\n", pszCause);
    PrintUsage(stderr);
    return 2;
}

enum class EFormat { Tree, Fields, Tsv, Json, Map, Png };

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

}  // namespace

int main(int argc, char** argv)
{
    EFormat eFormat = EFormat::Tree;
    const char* pszFile = nullptr;
    const char* pszPng = nullptr;
    int cx = 0, cy = 0;
    bool bSize = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool bValued = std::strcmp(a, "--map") == 0 || std::strcmp(a, "--png") == 0 ||
                             std::strcmp(a, "--size") == 0;
        if (bValued && !TESSERY_DUMP_MAP) return UsageError("unknown option", a);
        if (bValued && i + 1 >= argc) return UsageError("a value must follow", a);
        if (std::strcmp(a, "--map") == 0) {
            eFormat = EFormat::Map;
            if (!ParseSize(argv[++i], &cx, &cy)) return UsageError("not a size from 1x1 to 16384x16384:", argv[i]);
            bSize = true;
        } else if (std::strcmp(a, "--png") == 0) {
            eFormat = EFormat::Png;
            pszPng = argv[++i];
        } else if (std::strcmp(a, "--size") == 0) {
            if (!ParseSize(argv[++i], &cx, &cy)) return UsageError("not a size from 1x1 to 16384x16384:", argv[i]);
            bSize = true;
        } else if (std::strcmp(a, "--fields") == 0) {
            eFormat = EFormat::Fields;
        } else if (std::strcmp(a, "--tsv") == 0) {
            eFormat = EFormat::Tsv;
        } else if (std::strcmp(a, "--json") == 0) {
            eFormat = EFormat::Json;
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            PrintUsage(stdout);
            return 0;
        } else if (std::strcmp(a, "--version") == 0) {
            std::printf("tessery-dump %s\n", TESSERY_VERSION);
            return 0;
        } else if (std::strcmp(a, "--") == 0 && i + 1 < argc && !pszFile) {
            pszFile = argv[++i];
        } else if (a[0] == '-' && a[1] != 0) {
            return UsageError("unknown option", a);
        } else if (!pszFile) {
            pszFile = a;
        } else {
            return UsageError("only one file at a time; extra argument", a);
        }
    }
    if (!pszFile) return UsageError("no file named");
    if (eFormat == EFormat::Png && !bSize) return UsageError("--png needs --size WIDTHxHEIGHT");
    if (eFormat != EFormat::Png && eFormat != EFormat::Map && bSize) return UsageError("--size goes with --png");

    CFileByteSource source;
    std::string strError;
    if (!source.Open(pszFile, &strError)) {
        std::fprintf(stderr, "tessery-dump: %s: %s\n", pszFile, strError.c_str());
        return 1;
    }
    CBoxParser parser(&source);
    CBox* pRoot = parser.BuildTree();
    if (source.HasReadError()) {
        std::fprintf(stderr, "tessery-dump: %s: %s\n", pszFile, source.GetReadError().c_str());
        delete pRoot;
        return 1;
    }
    switch (eFormat) {
    case EFormat::Tree: WriteTree(stdout, pRoot, parser.GetBoxCount()); break;
    case EFormat::Fields:
        WriteTree(stdout, pRoot, parser.GetBoxCount(), true);
        std::printf("%s\n", DescribeSampleInfo(parser.FindSampleInfo()).c_str());
        break;
    case EFormat::Tsv: WriteTsv(stdout, pRoot); break;
    case EFormat::Json: WriteJson(stdout, pRoot); break;
    case EFormat::Map:
    case EFormat::Png: {
#if TESSERY_DUMP_MAP
        // Measures with the application font, as the viewer does; no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (eFormat == EFormat::Map) {
            WriteMap(stdout, pRoot, cx, cy);
        } else if (!WritePng(pszPng, pRoot, parser.GetBoxCount(), cx, cy, &strError)) {
            std::fprintf(stderr, "tessery-dump: %s: %s\n", pszPng, strError.c_str());
            delete pRoot;
            return 1;
        }
#endif
        break;
    }
    }
    delete pRoot;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tessery-dump: standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
