// SPDX-License-Identifier: Apache-2.0
// A call of tessery-dump over all its inputs, one file after another or, with
// -j N, N at once, taken in batches of consecutive files. The output keeps
// the inputs' order: the batch first in line writes straight out, the files
// of those after it into waiting outputs that are copied out in their turn:
// in memory up to 64 MiB in all, past that in unlinked temporary files
// (TMPDIR, else /tmp), so memory does not grow with the outputs. At most 2 N
// batches are under way. Each file's messages follow its output on standard
// error.
#pragma once

struct DUMP_OPTIONS;

// The exit status: 1 when a file could not be read (or an output written),
// else 3 when a file is damaged (--strict), else 0.
int RunDumpCall(const DUMP_OPTIONS& options, int argc, char** argv);
