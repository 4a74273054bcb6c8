// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <string>

namespace {

// Turns the command line into a filled DUMP_OPTIONS, or into one exit status with the mistake
// printed. ParseDumpArguments works in two stages: the getopt_long loop stores values and picks
// the output mode, then a run of checks on the finished struct refuses combinations that make no
// sense. Those checks wait for the end because options may come in any order, so no option can
// tell what will follow it. Sizes and track IDs are checked as they are met, the box path only
// after the loop. getopt keeps its place in process-wide variables, so two threads must not parse
// at once.
const char kUsage[] =
    "usage: tessery-dump [OPTION]... FILE...\n"
    "       tessery-dump [--iso] [--path PATH] [--bytes] --map WIDTHxHEIGHT FILE\n"
    "       tessery-dump [--iso] [--path PATH] [--bytes] --png OUT.png --size WIDTHxHEIGHT FILE\n"
    "       tessery-dump [--iso] --extract PATH OUT [--partial] FILE\n"
    "       tessery-dump [--iso] --diff FILE FILE2\n"
    "       tessery-dump --samples [--track ID] [--json] FILE\n"
    "Prints the box structure of each FILE (\"-\" for standard input; with -r,\n"
    "the files in each folder). Options go before, between or after the files;\n"
    "\"--\" ends them, and --opt=value is --opt value.\n"
    "Output (one of):\n"
    "  (none)          indented tree: type, offset and size of each box\n"
    "  --tsv           a line a box: path, type, offset, size, child count,\n"
    "                  tab-separated (with --iso a last column, damage)\n"
    "  --json          the tree as nested JSON objects (one file)\n"
    "  --jsonl         a JSON object a line for each file: file, size, tree,\n"
    "                  or an error\n"
    "  --map WxH       the box map of a client area that size, a box a line:\n"
    "                  path, type, left, top, right, bottom, label width, height\n"
    "  --png OUT.png   the box map rendered as the viewer paints it (--size WxH)\n"
    "  --extract PATH OUT   the bytes of box PATH into the file OUT (never FILE);\n"
    "                  a box that runs past the end of the file is cut short:\n"
    "                  an error (exit 1), and nothing is written\n"
    "  --diff          what differs between FILE and FILE2: a header line, then\n"
    "                  change, type path, type, offset in each, what (boxes\n"
    "                  matched by type path; offsets alone are no difference)\n"
    "  --samples       every sample of every track, a line each: track_ID,\n"
    "                  sample (from 1), dts, cts (media timescale, before edit\n"
    "                  lists), duration, size, offset, sync (1 or 0); the sample\n"
    "                  tables' samples track by track, then the fragments' in\n"
    "                  file order; with --json as objects (one file). Scans by\n"
    "                  the standard's rules; what is wrong with the tables is\n"
    "                  noted on standard error, the samples that can be read listed\n"
    "  --check         what is wrong with each file against the standards (it\n"
    "                  is scanned by their rules): a header line, then severity,\n"
    "                  rule, type path, type, offset, message, tab-separated;\n"
    "                  with --json one JSON document, with --jsonl a line a file\n"
    "Choices:\n"
    "  --iso           scan by the standard's rules instead of the viewer's own:\n"
    "                  64-bit sizes, children only where the format has them,\n"
    "                  damaged boxes marked, files of any size\n"
    "  --fields        each box's details (its fields, as the standards name\n"
    "                  them): under its line in the tree, with the values its\n"
    "                  class reads and then the sample-table record; a fields\n"
    "                  array of each JSON object\n"
    "  --bytes         with --map or --png: the byte map, each box's area in\n"
    "                  proportion to its bytes, in file order\n"
    "  --partial       with --extract: writes what the file holds of a box cut\n"
    "                  short all the same (and says so)\n"
    "  --path PATH     only the box PATH and what lies below it (--box PATH too):\n"
    "                  child indexes from the root as in the TSV paths (/1/0/2),\n"
    "                  or types with their index among the siblings of that\n"
    "                  type, from 0 (moov/trak[1]/mdia; trak is trak[0])\n"
    "  --track ID      with --samples: only the track of that track_ID\n"
    "  -r, --recursive the files in folders and the folders below them\n"
    "  -j, --jobs N    scan N files at once; the output keeps their order\n"
    "  -H, --with-filename  name the file: a first TSV column, a heading above\n"
    "                  each tree (the default for several files)\n"
    "  --no-filename   never name it\n"
    "  --strict        a damaged file is exit status 3, said on standard error\n"
    "  -h, --help      this text;  --version  the program's name and version\n"
    "Exit status: 0 every file sound (or --strict not given), 1 a file could\n"
    "not be read or an output not written, 2 bad usage, 3 a file is damaged\n"
    "(--strict), the two files differ (--diff) or --check found an error. The\n"
    "formats: man tessery-dump.\n";

// Ends in a space because the quoted argument is appended to it; --map and --size share it.
const char kBadSize[] = "not a size from 1x1 to 16384x16384: ";

// "800x600": both from 1 to 16384, in digits alone (scanf's %d would take
// a sign, spaces, and numbers past int that wrap into the range).
bool ParseSize(const char* psz, int* pcx, int* pcy)
{
    int an[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int nDigits = 0;
        for (; *psz >= '0' && *psz <= '9'; ++psz) {
            // Five digits are enough for 16384 and keep the sum at 99999 at most, far inside an
            // int. Leading zeros count as digits: "00800x600" passes as 800, "000800x600" does
            // not.
            if (++nDigits > 5) return false;
            an[i] = an[i] * 10 + (*psz - '0');
        }
        // The first number must stop at 'x' and the second at the end of the string. "800" fails
        // on the missing 'x', "800x" on having no digits in the second round, "800x600x" on what
        // is left over.
        if (nDigits == 0 || *psz != (i == 0 ? 'x' : '\0')) return false;
        ++psz;
    }
    int cx = an[0], cy = an[1];
    // The outputs are written only once both numbers have passed, so a refused size leaves the
    // caller's values as they were.
    if (cx < 1 || cy < 1 || cx > 16384 || cy > 16384) return false;
    *pcx = cx;
    *pcy = cy;
    return true;
}

// A track_ID: decimal digits alone, 1 to 2^32 - 1.
bool ParseTrackId(const char* psz, uint32_t* pnId)
{
    uint64_t n = 0;
    // An empty string would skip the loop and come out as track 0, which is outside the range.
    if (!*psz) return false;
    for (const char* c = psz; *c; ++c) {
        // A leading zero is refused, which shuts out 0 itself as well as spellings such as "007".
        if (*c < '0' || *c > '9' || (c == psz && *c == '0')) return false;
        n = n * 10 + (uint64_t)(*c - '0');
        // Tested after every digit, so n is at most 4294967295 before the next multiplication by
        // ten and the 64-bit sum cannot wrap. 4294967296 is refused at its last digit.
        if (n > UINT32_MAX) return false;
    }
    *pnId = (uint32_t)n;
    return true;
}

// psz must not be null, as it goes straight into a string concatenation.
std::string Quoted(const char* psz)
{
    return std::string("'") + psz + "'";
}

// Gives a mode the name it has on the command line, for use in messages. The switch has a case for
// each EFormat; a new mode needs one here, or its messages would carry an empty name.
const char* FormatName(EFormat eFormat)
{
    switch (eFormat) {
    case EFormat::Tree: return "the tree";
    case EFormat::Tsv: return "--tsv";
    case EFormat::Json: return "--json";
    case EFormat::JsonLines: return "--jsonl";
    case EFormat::Map: return "--map";
    case EFormat::Png: return "--png";
    case EFormat::Extract: return "--extract";
    case EFormat::Diff: return "--diff";
    case EFormat::Samples: return "--samples";
    }
    return "";
}

// Codes for the options without a short letter. They start at 1000 to stay clear of character
// codes and of 1, which getopt_long returns for a file name; the error messages rely on this when
// they take an optopt below 256 for a letter.
enum : int {
    kTsv = 1000, kJson, kJsonLines, kFields, kIso, kPath, kExtract, kPartial, kMap, kPng, kSize, kBytes, kDiff,
    kNoFilename, kStrict, kCheck, kVersion, kSamples, kTrack,
};

// Long options with a short form return its letter, so one case serves both, and --box returns the
// code of --path. The zero entry at the end stops getopt_long and also the name search in the
// default case below.
const struct option kOptions[] = {
    {"tsv", no_argument, nullptr, kTsv},
    {"json", no_argument, nullptr, kJson},
    {"jsonl", no_argument, nullptr, kJsonLines},
    {"fields", no_argument, nullptr, kFields},
    {"iso", no_argument, nullptr, kIso},
    {"path", required_argument, nullptr, kPath},
    {"box", required_argument, nullptr, kPath},
    {"extract", required_argument, nullptr, kExtract},
    {"partial", no_argument, nullptr, kPartial},
    {"map", required_argument, nullptr, kMap},
    {"png", required_argument, nullptr, kPng},
    {"size", required_argument, nullptr, kSize},
    {"bytes", no_argument, nullptr, kBytes},
    {"diff", no_argument, nullptr, kDiff},
    {"samples", no_argument, nullptr, kSamples},
    {"track", required_argument, nullptr, kTrack},
    {"recursive", no_argument, nullptr, 'r'},
    {"jobs", required_argument, nullptr, 'j'},
    {"with-filename", no_argument, nullptr, 'H'},
    {"no-filename", no_argument, nullptr, kNoFilename},
    {"strict", no_argument, nullptr, kStrict},
    {"check", no_argument, nullptr, kCheck},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

int UsageMistake(const std::string& strWhat)
{
    // The message goes in through %s, so a percent sign typed by the user is printed as it stands.
    std::fprintf(stderr, "tessery-dump: %s; try 'tessery-dump --help'\n", strWhat.c_str());
    return 2;
}

// Expects *p with its default values, since only what the command line names is set. The pszPath,
// pszExtract, pszPng and pszTrack members point into argv, which must outlive *p. After a nonzero
// return *p may be partly filled.
int ParseDumpArguments(int argc, char** argv, DUMP_OPTIONS* p)
{
    bool bModeGiven = false;
    // Records the output mode. bModeGiven tells a chosen mode from the default tree, so the first
    // choice passes, the same one repeated passes too, and a different one is refused: "--tsv
    // --json" gives "--tsv and --json cannot go together".
    auto setMode = [&](EFormat eFormat) {
        if (bModeGiven && p->eFormat != eFormat)
            return UsageMistake(std::string(FormatName(p->eFormat)) + " and " + FormatName(eFormat) +
                                " cannot go together");
        bModeGiven = true;
        p->eFormat = eFormat;
        return 0;
    };
    opterr = 0;   // our own words, in one line
    // Starts at argv[1] even if an earlier call in the same process left optind at its end.
    optind = 1;
    int nOption;
    // The leading '-' makes getopt_long hand over each file name as code 1 in its place instead of
    // reordering argv; a lone "-" counts as a file name. The ':' after it makes a missing value
    // come back as ':' rather than as an unknown option.
    while ((nOption = getopt_long(argc, argv, "-:rj:Hh", kOptions, nullptr)) != -1) {
        int nStatus = 0;
        switch (nOption) {
        case 1: p->arrInputs.emplace_back(optarg); break;   // a file, in its place among the options
        case kTsv: nStatus = setMode(EFormat::Tsv); break;
        case kJson:
            // With --samples, before or after it: the samples as objects.
            p->bJson = true;
            if (!(bModeGiven && p->eFormat == EFormat::Samples)) nStatus = setMode(EFormat::Json);
            break;
        case kSamples:
            // Changes the mode directly, because setMode would refuse to go from --json to
            // --samples. bJson is already true, so the wish for objects is kept.
            if (bModeGiven && p->eFormat == EFormat::Json) p->eFormat = EFormat::Samples;
            else nStatus = setMode(EFormat::Samples);
            break;
        case kTrack:
            // The text is kept beside the number so that the checks at the end can tell that
            // --track was given.
            p->pszTrack = optarg;
            if (!ParseTrackId(optarg, &p->nTrackId))
                return UsageMistake("not a track_ID from 1 to 4294967295: " + Quoted(optarg));
            break;
        case kJsonLines: nStatus = setMode(EFormat::JsonLines); break;
        case kFields: p->bFields = true; break;
        case kIso: p->bIso = true; break;
        case kPath: p->pszPath = optarg; break;
        case kExtract:
            // getopt_long fetches one value only, so the second is taken from argv by hand. In
            // "--extract /1/0 out.bin in.mp4" optarg is "/1/0" and argv[optind] is "out.bin";
            // stepping optind past it keeps it from being read as an input, and the loop goes on
            // at "in.mp4".
            if (optind >= argc) return UsageMistake("--extract takes a box path and a file to write: --extract PATH OUT");
            nStatus = setMode(EFormat::Extract);
            p->pszPath = optarg;
            p->pszExtract = argv[optind++];
            break;
        case kPartial: p->bPartial = true; break;
        case kMap:
            nStatus = setMode(EFormat::Map);
            if (!ParseSize(optarg, &p->cx, &p->cy)) return UsageMistake(kBadSize + Quoted(optarg));
            p->bSize = true;
            break;
        case kPng:
            nStatus = setMode(EFormat::Png);
            p->pszPng = optarg;
            break;
        case kSize:
            if (!ParseSize(optarg, &p->cx, &p->cy)) return UsageMistake(kBadSize + Quoted(optarg));
            p->bSize = true;
            break;
        case kBytes: p->bBytes = true; break;
        case kDiff: nStatus = setMode(EFormat::Diff); break;
        case 'r': p->bRecursive = true; break;
        case 'j': {
            char* pEnd = nullptr;
            long n = std::strtol(optarg, &pEnd, 10);
            // *pEnd refuses trailing text such as "4x". A number too large for long comes back
            // from strtol as LONG_MAX or LONG_MIN and fails the range test, which also makes the
            // cast to int below exact.
            if (!*optarg || *pEnd || n < 1 || n > 1024)
                return UsageMistake("-j takes a number of files from 1 to 1024, not " + Quoted(optarg));
            p->nJobs = (int)n;
            break;
        }
        // Together with --no-filename the later one counts; -1 stays when neither is given.
        case 'H': p->nWithFilename = 1; break;
        case kNoFilename: p->nWithFilename = 0; break;
        case kStrict: p->bStrict = true; break;
        case kCheck: p->bCheck = true; break;
        // Acts at once, so "--help --bogus" prints the text and exits with 0, while a mistake
        // standing before --help is reported first.
        case 'h': std::fputs(kUsage, stdout); std::exit(0);
        case kVersion: std::printf("tessery-dump %s\n", TESSERY_VERSION); std::exit(0);
        case ':':
            // For an option with a letter optopt holds that letter, so "--jobs" without its value
            // is named as -j. For the others it is a code from 1000 up, and the word itself is
            // quoted: a value can only be missing at the end of the line, so that word is
            // argv[optind - 1]. The temporary string lives until the whole expression is done,
            // which keeps its c_str() valid for Quoted.
            return UsageMistake(std::string("a value must follow ") +
                                Quoted(optopt && optopt < 256 ? std::string("-").append(1, (char)optopt).c_str()
                                                              : argv[optind - 1]));
        default: {
            // An unknown option, or a long one given a value it does not take.
            std::string strArg = optopt && optopt < 256 ? std::string("-").append(1, (char)optopt) : argv[optind - 1];
            size_t nEq = strArg.find('=');
            if (strArg.compare(0, 2, "--") == 0) {
                // Cuts the bare name out of the word: in "--tsv=1" the '=' is at 5, so three
                // characters from position 2 give "tsv".
                std::string strName = strArg.substr(2, nEq == std::string::npos ? std::string::npos : nEq - 2);
                std::string strMatches;
                for (const option* o = kOptions; o->name; ++o) {
                    if (nEq != std::string::npos && strName == o->name && o->has_arg == no_argument)
                        return UsageMistake(Quoted(strArg.substr(0, nEq).c_str()) + " takes no value");
                    // getopt_long accepts a shortened name if it fits one option only, so the
                    // names beginning with the given text are gathered to explain a refusal.
                    // "--js" yields "--json, --jsonl".
                    if (std::strncmp(o->name, strName.c_str(), strName.size()) == 0)
                        strMatches += (strMatches.empty() ? "--" : ", --") + std::string(o->name);
                }
                // A comma is present only when two or more names matched; with fewer the option is
                // reported as unknown.
                if (strMatches.find(',') != std::string::npos)
                    return UsageMistake("ambiguous option " + Quoted(strArg.c_str()) + " (" + strMatches + ")");
            }
            return UsageMistake("unknown option " + Quoted(strArg.c_str()));
        }
        }
        // The mistake has been printed by setMode already, so only the status is passed on.
        if (nStatus) return nStatus;
    }
    // Whatever follows "--" is a file even if it starts with a dash: "-- -r" names the file "-r".
    // Without "--" the loop has consumed everything and nothing is left here.
    for (int i = optind; i < argc; ++i) p->arrInputs.emplace_back(argv[i]);   // after "--"

    if (p->arrInputs.empty()) return UsageMistake("no file named");
    int nStdin = 0;
    // Each comparison adds 0 or 1. It runs over the complete list, so a "-" placed after "--"
    // counts too.
    for (const std::string& str : p->arrInputs) nStdin += str == "-";
    if (nStdin > 1) return UsageMistake("standard input ('-') can be read once");
    // The only mode that needs exactly two inputs, hence its own branch; -r is refused because a
    // folder may yield any number of files. --iso is not among the refused options and may be
    // combined with it.
    if (p->eFormat == EFormat::Diff) {
        if (p->arrInputs.size() != 2 || p->bRecursive)
            return UsageMistake("--diff compares two files: name them, FILE and FILE2");
        if (p->pszPath || p->bFields || p->bBytes || p->nJobs > 1 || p->nWithFilename == 1 || p->bStrict)
            return UsageMistake("--diff compares whole files, with no other mode");
    }
    // With -r a single name still counts as several, since the command line does not tell how many
    // files a folder holds.
    bool bSeveral = p->arrInputs.size() > 1 || p->bRecursive;
    bool bOneFile = p->eFormat == EFormat::Map || p->eFormat == EFormat::Png || p->eFormat == EFormat::Extract ||
                    p->eFormat == EFormat::Samples;
    if (bOneFile && bSeveral) return UsageMistake(std::string(FormatName(p->eFormat)) + " takes one file");
    // Only an explicit -H is refused; --no-filename asks for what these modes do anyway.
    if (bOneFile && p->nWithFilename == 1) return UsageMistake(std::string(FormatName(p->eFormat)) + " names no file");
    // Kept apart from the one-file modes above so that the message can point to --jsonl.
    if (p->eFormat == EFormat::Json && bSeveral)
        return UsageMistake("--json writes one file; --jsonl writes a line for each of several");
    if (p->eFormat == EFormat::Json && p->nWithFilename == 1)
        return UsageMistake("--json names no file; --jsonl names each");
    if (bOneFile && p->nJobs > 1) return UsageMistake(std::string(FormatName(p->eFormat)) + " takes one file, not -j");
    if (p->bCheck) {
        // Leaves the tree, --tsv, --json and --jsonl as the forms a check can be written in.
        if (!p->IsStreamed()) return UsageMistake(std::string("--check and ") + FormatName(p->eFormat) + " cannot go together");
        if (p->pszPath || p->bFields || p->bStrict)
            return UsageMistake("--check checks whole files, by the standard's rules: no --path, --fields or --strict");
    }
    std::string strWhy;
    // Parsed once, after the loop, so that only the last path given has to be well formed.
    // --extract stores its box in pszPath too and is covered here. Without a path, p->path stays
    // as constructed, the root.
    if (p->pszPath && !p->path.Parse(p->pszPath, &strWhy))
        return UsageMistake("malformed box path " + Quoted(p->pszPath) + ": " + strWhy);
    // --map brings its size along, but --png gets it from a separate option that may stand before
    // or after it, so this can only be tested now.
    if (p->eFormat == EFormat::Png && !p->bSize) return UsageMistake("--png needs --size WIDTHxHEIGHT");
    if (p->eFormat != EFormat::Png && p->eFormat != EFormat::Map && p->bSize) return UsageMistake("--size goes with --png");
    if (p->bBytes && p->eFormat != EFormat::Png && p->eFormat != EFormat::Map)
        return UsageMistake("--bytes goes with --map or --png");
    if (p->bPartial && p->eFormat != EFormat::Extract) return UsageMistake("--partial goes with --extract");
    if (p->pszTrack && p->eFormat != EFormat::Samples) return UsageMistake("--track goes with --samples");
    if (p->eFormat == EFormat::Samples) {
        if (p->bFields || p->pszPath) return UsageMistake("--samples lists every track; --fields and --path do not go with it");
        if (p->bStrict) return UsageMistake("--samples lists the samples; --strict does not go with it");
        p->bIso = true;   // the sample boxes are where the standard puts them
    }
    // --diff and --samples have refused --fields with their own messages by now; this turns away
    // --tsv, --map, --png and --extract.
    if (p->bFields && p->eFormat != EFormat::Tree && p->eFormat != EFormat::Json && p->eFormat != EFormat::JsonLines)
        return UsageMistake("--fields goes with the tree, --json or --jsonl");
    return 0;
}
