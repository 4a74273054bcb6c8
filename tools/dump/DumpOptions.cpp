// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: tessery-dump [--iso] [--path PATH] [--fields] [--tsv | --json] FILE\n"
    "       tessery-dump [--iso] [--path PATH] [--bytes] --map WIDTHxHEIGHT FILE\n"
    "       tessery-dump [--iso] [--path PATH] [--bytes] --png OUT.png --size WIDTHxHEIGHT FILE\n"
    "       tessery-dump [--iso] --extract PATH OUT [--partial] FILE\n"
    "       tessery-dump --samples [--track ID] [--json] FILE\n"
    "       tessery-dump [--iso] --diff FILE FILE2\n"
    "       tessery-dump --help | --version\n"
    "  (no option)  indented tree: type, offset and size of each box\n"
    "  --fields     the tree with each box's details (its fields, as the\n"
    "               standards name them) under its line, and the values its\n"
    "               class reads; then the sample-table record as the scan\n"
    "               left it. With --json: a fields array in each object\n"
    "  --tsv        path, type, offset, size, child count; tab-separated\n"
    "  --json       the tree as nested JSON objects\n"
    "  --path PATH  only the box PATH and what lies below it (--box PATH\n"
    "               too): child indexes from the root as in the TSV paths\n"
    "               (/1/0/2), or types with their index among the siblings\n"
    "               of that type, from 0 (moov/trak[1]/mdia; trak is trak[0])\n"
    "  --extract    writes the bytes of box PATH to the file OUT (never over\n"
    "               FILE); a box that runs past the end of the file is\n"
    "               cut short: an error (exit 1), and nothing is written\n"
    "  --partial    with --extract: writes what the file holds of a box cut\n"
    "               short all the same (and says so)\n"
    "  --map        the box map of a client area that size, a box a line:\n"
    "               path, type, left, top, right, bottom, label width, height\n"
    "  --png        the box map rendered as the viewer paints it\n"
    "  --samples    every sample of every track, a line each: track_ID, sample\n"
    "               (from 1), dts, cts (media timescale, before edit lists),\n"
    "               duration, size, offset, sync (1 or 0); the sample tables'\n"
    "               samples track by track, then the fragments' in file\n"
    "               order; with --json as objects. Scans by the standard's\n"
    "               rules. What is wrong with the tables is noted on\n"
    "               standard error, and the samples that can be read listed\n"
    "  --track ID   with --samples: only the track of that track_ID\n"
    "  --bytes      with --map or --png: the byte map, each box's area in\n"
    "               proportion to its bytes, in file order\n"
    "  --diff       what differs between FILE and FILE2: a header line, then\n"
    "               change, type path, type, offset in each, what (boxes\n"
    "               matched by type path; offsets alone are no difference)\n"
    "  --iso        scan by the standard's rules instead of the viewer's own:\n"
    "               64-bit sizes, children only where the format has them,\n"
    "               damaged boxes marked (a last TSV column), files of any size\n"
    "  --help       this text;  --version  the program's name and version\n"
    "Exit status: 0 done, 1 the file could not be read or written, 2 bad usage,\n"
    "3 the files differ (--diff).\n";

// A usage mistake: what is wrong (and the argument it is about), then the usage.
int Usage(const char* pszCause, const char* pszArgument = nullptr)
{
    if (pszArgument) std::fprintf(stderr, "tessery-dump: %s '%s'\n", pszCause, pszArgument);
    else std::fprintf(stderr, "tessery-dump: %s\n", pszCause);
    std::fputs(kUsage, stderr);
    return 2;
}

const char kBadSize[] = "not a size from 1x1 to 16384x16384:";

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

// A track_ID: decimal digits alone, 1 to 2^32 - 1.
bool ParseTrackId(const char* psz, uint32_t* pnId)
{
    uint64_t n = 0;
    if (!*psz) return false;
    for (const char* c = psz; *c; ++c) {
        if (*c < '0' || *c > '9' || (c == psz && *c == '0')) return false;
        n = n * 10 + (uint64_t)(*c - '0');
        if (n > UINT32_MAX) return false;
    }
    *pnId = (uint32_t)n;
    return true;
}

}  // namespace

int ParseDumpArguments(int argc, char** argv, DUMP_OPTIONS* p)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool bBox = std::strcmp(a, "--path") == 0 || std::strcmp(a, "--box") == 0;
        if ((std::strcmp(a, "--map") == 0 || std::strcmp(a, "--png") == 0 || std::strcmp(a, "--size") == 0 || bBox) &&
            i + 1 >= argc)
            return Usage("a value must follow", a);
        if (std::strcmp(a, "--track") == 0 && i + 1 >= argc) return Usage("a value must follow", a);
        if (std::strcmp(a, "--extract") == 0 && i + 2 >= argc) return Usage("a box path and a file must follow", a);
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
            p->bFields = true;
        } else if (std::strcmp(a, "--bytes") == 0) {
            p->bBytes = true;
        } else if (bBox) {
            p->pszPath = argv[++i];
        } else if (std::strcmp(a, "--extract") == 0) {
            p->eFormat = EFormat::Extract;
            p->pszPath = argv[++i];
            p->pszExtract = argv[++i];
        } else if (std::strcmp(a, "--partial") == 0) {
            p->bPartial = true;
        } else if (std::strcmp(a, "--diff") == 0) {
            p->eFormat = EFormat::Diff;
        } else if (std::strcmp(a, "--tsv") == 0) {
            p->eFormat = EFormat::Tsv;
        } else if (std::strcmp(a, "--json") == 0) {
            if (p->eFormat != EFormat::Samples) p->eFormat = EFormat::Json;
            p->bJson = true;
        } else if (std::strcmp(a, "--samples") == 0) {
            p->eFormat = EFormat::Samples;
        } else if (std::strcmp(a, "--track") == 0) {
            p->pszTrack = argv[++i];
            if (!ParseTrackId(p->pszTrack, &p->nTrackId)) return Usage("not a track_ID from 1 to 4294967295:", p->pszTrack);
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
        } else if (p->eFormat == EFormat::Diff && !p->pszSecondFile) {
            p->pszSecondFile = a;
        } else {
            return Usage("only one file at a time; extra argument", a);
        }
    }
    if (!p->pszFile) return Usage("no file named");
    if (p->eFormat == EFormat::Diff && !p->pszSecondFile) return Usage("--diff compares two files: name the second");
    if (p->eFormat == EFormat::Diff && (p->pszPath || p->bFields || p->bBytes))
        return Usage("--diff compares whole files, with no other mode");
    std::string strWhy;
    if (p->pszPath && !p->path.Parse(p->pszPath, &strWhy)) {
        std::fprintf(stderr, "tessery-dump: malformed box path '%s': %s\n", p->pszPath, strWhy.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (p->eFormat == EFormat::Png && !p->bSize) return Usage("--png needs --size WIDTHxHEIGHT");
    if (p->eFormat != EFormat::Png && p->eFormat != EFormat::Map && p->bSize) return Usage("--size goes with --png");
    if (p->pszTrack && p->eFormat != EFormat::Samples) return Usage("--track goes with --samples");
    if (p->eFormat == EFormat::Samples) {
        if (p->bFields || p->pszPath) return Usage("--samples lists every track; --fields and --path do not go with it");
        p->bIso = true;   // the sample boxes are where the standard puts them
    }
    if (p->bBytes && p->eFormat != EFormat::Png && p->eFormat != EFormat::Map)
        return Usage("--bytes goes with --map or --png");
    if (p->bPartial && p->eFormat != EFormat::Extract) return Usage("--partial goes with --extract");
    if (p->bFields && p->eFormat != EFormat::Tree && p->eFormat != EFormat::Json)
        return Usage("--fields goes with the tree or --json");
    return 0;
}

