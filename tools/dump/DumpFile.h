// SPDX-License-Identifier: Apache-2.0
// One file of a call: opened, scanned and written out in the mode the options
// say. Its messages (errors, notes) are collected rather than printed, so
// that files scanned at once report in their order.
#pragma once
#include <cstdio>
#include <string>

#include "tools/dump/DumpInputs.h"
#include "tools/dump/DumpOptions.h"

struct FILE_DUMP {
    const DUMP_INPUT* pInput = nullptr;
    bool bWithName = false;    // its output names it
    bool bFirstFile = true;    // the first of the call
    std::FILE* pOut = stdout;
    // The exit status it asks for: 0, 1 (not read, not written, no such box)
    // or 3 (damaged, with --strict); and the lines for standard error.
    int nStatus = 0;
    std::string strMessages;
};

// argc and argv are Qt's, for the drawing modes.
void DumpFile(const DUMP_OPTIONS& options, FILE_DUMP& file, int argc, char** argv);

// --diff: the two inputs compared; the exit status, 0 the same, 3 they differ,
// 1 one could not be read. Messages go to standard error.
int DiffFiles(const DUMP_OPTIONS& options);
