// SPDX-License-Identifier: Apache-2.0
// tessery-dump --check: what is wrong with a file, a line each below a
// header line, tab-separated:
//
//   severity  rule  path  type  offset  message
//
// severity is error, warning or info; rule the rule's id (box.misplaced);
// path the type path of the box it points at (moov/trak[1]/mdia); offset the
// box's first byte; message in English. With --json one JSON document on
// one line, "format":1 its first key, with a problems array.
#pragma once
#include <cstdio>

#include "boxmodel/checks/BoxChecks.h"

void WriteCheck(std::FILE* pOut, const CHECK_RESULT& result);
void WriteCheckJson(std::FILE* pOut, const CHECK_RESULT& result);
