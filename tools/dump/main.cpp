// SPDX-License-Identifier: Apache-2.0
// tessery-dump: prints the box tree of each file named, as the viewer scans it
// or, with --iso, as the standard has it. The drawing modes (--map, --png) are carried
// out by tessery-dump-draw, the same program built with Qt; the plain modes
// load no Qt at all.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "tools/dump/DumpFile.h"
#include "tools/dump/DumpJobs.h"
#include "tools/dump/DumpOptions.h"
#ifndef TESSERY_DUMP_MAP
#define TESSERY_DUMP_MAP 0
#endif

namespace {

#if !TESSERY_DUMP_MAP
int Fail(const char* pszName, const std::string& strWhy)
{
    std::fprintf(stderr, "tessery-dump: %s: %s\n", pszName, strWhy.c_str());
    return 1;
}

// The drawing modes need Qt: they run in tessery-dump-draw, which is installed
// in TESSERY_DRAW_DIR (relative to our own folder) and lies next to us in the
// build tree. Never a path relative to the working folder.
int RunDrawingTool(char** argv)
{
    char szSelf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", szSelf, sizeof szSelf);
    if (n <= 0 || n >= (ssize_t)sizeof szSelf) return Fail("tessery-dump-draw", "cannot find our own folder");
    std::string strDir(szSelf, (size_t)n);
    strDir.erase(strDir.rfind('/') + 1);
    std::string strTool;
    for (const char* pszPlace : {TESSERY_DRAW_DIR "/", ""}) {
        strTool = strDir + pszPlace + "tessery-dump-draw";
        ::execv(strTool.c_str(), argv);
    }
    return Fail(strTool.c_str(), std::string("cannot run it for --map and --png: ") + std::strerror(errno));
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    // Each file scanned makes and frees its tree's arena block and its
    // buffers: they come from the heap, not mapped and unmapped each time
    // (which costs a file more than its scan, and with -j stalls every thread).
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
    DUMP_OPTIONS opt;
    if (int nStatus = ParseDumpArguments(argc, argv, &opt)) return nStatus;
#if !TESSERY_DUMP_MAP
    if (opt.eFormat == EFormat::Map || opt.eFormat == EFormat::Png) return RunDrawingTool(argv);
#endif
    if (opt.eFormat == EFormat::Diff) return DiffFiles(opt);
    return RunDumpCall(opt, argc, argv);
}
