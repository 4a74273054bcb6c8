// SPDX-License-Identifier: Apache-2.0
// A call of tessery-dump over all its inputs, one file after another or, with
// -j N, N at once. The output keeps the inputs' order: the file first in line
// writes straight out, each file after it into an unlinked temporary file
// (tmpfile: TMPDIR, else /tmp) that is copied out in its turn, so memory does
// not grow with the outputs; at most 2 N files are under way. Each file's
// messages follow its output on standard error.
#pragma once

struct DUMP_OPTIONS;

// The exit status: 1 when a file could not be read (or an output written),
// else 3 when a file is damaged (--strict), else 0.
int RunDumpCall(const DUMP_OPTIONS& options, int argc, char** argv);
