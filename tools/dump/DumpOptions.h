// SPDX-License-Identifier: Apache-2.0
// The command line of tessery-dump: GNU-style options (getopt_long), in any
// order among the files; "--" ends them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/BoxPathQuery.h"

enum class EFormat { Tree, Tsv, Json, JsonLines, Map, Png, Extract, Diff, Samples };

struct DUMP_OPTIONS {
    EFormat eFormat = EFormat::Tree;
    bool bIso = false;
    bool bFields = false;
    // Files, folders and "-" (standard input), as named.
    std::vector<std::string> arrInputs;
    bool bRecursive = false;     // -r: the files in folders, and in folders below
    int nJobs = 1;               // -j: files scanned at once
    int nWithFilename = -1;      // -H 1, --no-filename 0, -1 as the inputs say
    bool bStrict = false;        // a damaged file is status 3
    bool bBytes = false;         // --map, --png: the byte map
    const char* pszPng = nullptr;
    const char* pszPath = nullptr;      // --path, --box, --extract: the box
    CBoxPathQuery path;                 // as parsed (the root when none is given)
    const char* pszExtract = nullptr;   // --extract: where its bytes go
    bool bPartial = false;              // --partial: the bytes of a box cut short too
    int cx = 0, cy = 0;
    bool bSize = false;
    bool bJson = false;                 // --json (with --samples: the samples as objects)
    const char* pszTrack = nullptr;     // --track ID
    uint32_t nTrackId = 0;
    bool bCheck = false;         // --check: what is wrong, in the output form chosen (the tree's: TSV lines)

    bool IsStreamed() const
    {
        return eFormat == EFormat::Tree || eFormat == EFormat::Tsv || eFormat == EFormat::Json ||
               eFormat == EFormat::JsonLines;
    }
};

// 0 when the command line is good, else the exit status (2, the mistake in one
// line on standard error); --help and --version end the program here.
int ParseDumpArguments(int argc, char** argv, DUMP_OPTIONS* pOptions);

// "tessery-dump: WHAT; try 'tessery-dump --help'" on standard error; returns 2.
int UsageMistake(const std::string& strWhat);
