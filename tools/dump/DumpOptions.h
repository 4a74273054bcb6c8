// SPDX-License-Identifier: Apache-2.0
// The command line of tessery-dump.
#pragma once
#include <cstdint>

#include "boxmodel/BoxPathQuery.h"

enum class EFormat { Tree, Tsv, Json, Map, Png, Extract, Diff, Samples };

struct DUMP_OPTIONS {
    EFormat eFormat = EFormat::Tree;
    bool bIso = false;
    bool bFields = false;
    bool bBytes = false;                // --map, --png: the byte map
    const char* pszFile = nullptr;
    const char* pszSecondFile = nullptr;   // --diff: the file compared with pszFile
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
};

// 0 when the command line is good, else the exit status (the mistake and the
// usage are on standard error); --help and --version end the program here.
int ParseDumpArguments(int argc, char** argv, DUMP_OPTIONS* pOptions);
