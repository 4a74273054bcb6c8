// SPDX-License-Identifier: Apache-2.0
// tessery-dump --check: what is wrong with a file, a line each below a
// header line, tab-separated:
//
//   severity  rule  path  type  offset  message
//
// severity is error, warning or info; rule the rule's id (box.misplaced);
// path the type path of the box it points at (moov/trak[1]/mdia); offset the
// box's first byte; message in English. Naming the file, a first column,
// file, before them. With --json one JSON document on one line, "format":1
// its first key, with a problems array; with --jsonl the same a line a
// file, with its name.
#pragma once
#include <cstdio>
#include <string>

#include "boxmodel/checks/BoxChecks.h"

struct CHECK_OUTPUT {
    std::string strName;        // the file, as its name is written
    bool bWithName = false;     // TSV: a first column, the file; JSON: a file key
    bool bHeader = true;        // TSV: the header line first
};

void WriteCheck(std::FILE* pOut, const CHECK_RESULT& result, const CHECK_OUTPUT& output = CHECK_OUTPUT());
void WriteCheckJson(std::FILE* pOut, const CHECK_RESULT& result, const CHECK_OUTPUT& output = CHECK_OUTPUT());
