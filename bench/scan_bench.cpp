// SPDX-License-Identifier: Apache-2.0
// Scan, tree memory and dump speed on large files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

#include "bench/BenchFiles.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/ScanWalk.h"
#include "tests/boxmodel/MultiplyingFile.h"
#include "tests/boxmodel/SampleTableFixture.h"

namespace {

// A file on disk scanned into a tree, as the viewer and the dump tool do.
void ScanTempFile(benchmark::State& state, const std::string& strBytes, EScanRules eRules = EScanRules::Own)
{
    std::string strPath = bench::WriteTempFile("scan", strBytes);
    size_t nTreeBytes = 0;
    for (auto _ : state) {
        size_t nBefore = mallinfo2().uordblks;
        CFileByteSource source;
        source.Open(strPath, nullptr, INT64_MAX);
        SCAN_RESULT scan = ScanFile(source, eRules);
        nTreeBytes = mallinfo2().uordblks - nBefore;
        benchmark::DoNotOptimize(scan.pTree.get());
        state.PauseTiming();
        scan.pTree.reset();
        state.ResumeTiming();
    }
    state.counters["tree_MB"] = (double)nTreeBytes / (1024.0 * 1024.0);
    std::remove(strPath.c_str());
}

// The crafted file of about 200 KB that once made 35 million boxes: now at
// most one per 8 bytes (target: well under 1 s and 100 MB).
void BM_ScanMultiplying200k(benchmark::State& state)
{
    ScanTempFile(state, fixture::MakeMultiplyingFile(8333));
}
BENCHMARK(BM_ScanMultiplying200k)->Unit(benchmark::kMillisecond);

void BM_ScanFlatMillion(benchmark::State& state)
{
    ScanTempFile(state, bench::MakeFlatFile(1000000));
}
BENCHMARK(BM_ScanFlatMillion)->Unit(benchmark::kMillisecond);

void BM_ScanFlatMillionStandard(benchmark::State& state)
{
    ScanTempFile(state, bench::MakeFlatFile(1000000), EScanRules::Standard);
}
BENCHMARK(BM_ScanFlatMillionStandard)->Unit(benchmark::kMillisecond);

// 100,000 fragments: 700,000 boxes of eight types under six parents.
void BM_ScanFragmentsStandard(benchmark::State& state)
{
    ScanTempFile(state, bench::MakeFragmentedFilm(100000), EScanRules::Standard);
}
BENCHMARK(BM_ScanFragmentsStandard)->Unit(benchmark::kMillisecond);

// Sparse films of 3 and 5 GiB: ftyp, an mdat with a 64-bit size over almost
// all of it, and moov at the end. The scan reads headers, not media data.
void BM_ScanSparseFilm(benchmark::State& state)
{
    int64_t nLength = state.range(0) << 30;
    std::string strPath = bench::WriteSparseFilm("film", nLength);
    int64_t nRead = 0;
    for (auto _ : state) {
        CFileByteSource source;
        source.Open(strPath, nullptr, INT64_MAX);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        benchmark::DoNotOptimize(scan.pTree.get());
        nRead = source.GetBytesRead();
    }
    state.counters["read_KB"] = (double)nRead / 1024.0;
    std::remove(strPath.c_str());
}
BENCHMARK(BM_ScanSparseFilm)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ScanDeep100k(benchmark::State& state)
{
    ScanTempFile(state, bench::MakeDeepFile(100000));
}
BENCHMARK(BM_ScanDeep100k)->Unit(benchmark::kMillisecond);

void BM_FreeFlatMillion(benchmark::State& state)
{
    std::string bytes = bench::MakeFlatFile(1000000);
    for (auto _ : state) {
        state.PauseTiming();
        CMemoryByteSource source(bytes);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
        state.ResumeTiming();
        scan.pTree.reset();
    }
}
BENCHMARK(BM_FreeFlatMillion)->Unit(benchmark::kMillisecond);

// Sample size, sample-to-chunk and chunk offset tables of 1,000,000 entries each.
void BM_ScanLargeSampleTables(benchmark::State& state)
{
    static const std::string bytes = fixture::MakeLargeSampleTableFile(1000000);
    for (auto _ : state) {
        state.PauseTiming();
        CMemoryByteSource source(bytes);
        state.ResumeTiming();
        SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
        benchmark::DoNotOptimize(scan.pTree.get());
    }
}
BENCHMARK(BM_ScanLargeSampleTables)->Unit(benchmark::kMillisecond);

// Bytes the heap has given out, large blocks (mapped on their own) included.
size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What a streamed scan keeps: every box is heard of and forgotten, so the
// nodes alive, the arena's bytes and the heap's growth follow the depth of
// the file (a few levels here, 100,000 in the deep file), not its boxes.
class CCountingSink final : public CScanSink {
public:
    // With m_bCountsAhead the scan reads each level's headers once ahead, as
    // for a TSV line's child count: what that costs.
    bool WantsChildCounts() const override { return m_bCountsAhead; }
    void OnChildCount(const CBox*, int32_t nChildren) override { m_nChildrenAhead += nChildren; }
    void OnEnterBox(const CBox* pBox, int nDepth, int32_t) override
    {
        ++m_nBoxes;
        if (nDepth + 1 > m_nMaxAlive) m_nMaxAlive = nDepth + 1;   // the path from the root
        if ((m_nBoxes & 4095) == 0 || nDepth > 1000) Sample(pBox);
    }
    void OnLeaveBox(const CBox*, int) override {}
    void Sample(const CBox* pBox)
    {
        size_t nArena = CBoxArena::Of(pBox)->GetBytesInUse();
        if (nArena > m_nMaxArena) m_nMaxArena = nArena;
        size_t nHeap = HeapInUse();
        if (nHeap > m_nMaxHeap) m_nMaxHeap = nHeap;
    }
    bool m_bCountsAhead = false;
    int64_t m_nChildrenAhead = 0;
    int64_t m_nBoxes = 0;
    int64_t m_nMaxAlive = 0;
    size_t m_nMaxArena = 0;
    size_t m_nMaxHeap = 0;
};

void StreamTempFile(benchmark::State& state, const std::string& strBytes, EScanRules eRules, bool bCountsAhead = false)
{
    std::string strPath = bench::WriteTempFile("stream", strBytes);
    CCountingSink sink;
    size_t nBefore = 0;
    for (auto _ : state) {
        sink = CCountingSink();
        sink.m_bCountsAhead = bCountsAhead;
        nBefore = HeapInUse();
        sink.m_nMaxHeap = nBefore;
        CFileByteSource source;
        source.Open(strPath, nullptr, INT64_MAX);
        SCAN_RESULT scan = StreamFile(source, eRules, sink);
        if (!scan.Succeeded() || scan.pTree->GetBoxCount() + 1 != sink.m_nBoxes ||
            (bCountsAhead && sink.m_nChildrenAhead + 1 != sink.m_nBoxes))
            state.SkipWithError("stream failed");
    }
    state.counters["boxes"] = (double)sink.m_nBoxes;
    state.counters["nodes_alive_max"] = (double)sink.m_nMaxAlive;
    state.counters["arena_KB_max"] = (double)sink.m_nMaxArena / 1024.0;
    state.counters["heap_growth_KB_max"] = (double)(sink.m_nMaxHeap - nBefore) / 1024.0;
    std::remove(strPath.c_str());
}

void BM_StreamFlat10M(benchmark::State& state)
{
    StreamTempFile(state, bench::MakeFlatFile(10000000), state.range(0) ? EScanRules::Standard : EScanRules::Own);
}
BENCHMARK(BM_StreamFlat10M)->Arg(0)->Arg(1)->ArgName("standard")->Unit(benchmark::kMillisecond);

// The same with each level counted ahead of its boxes.
void BM_StreamFlat10MCountsAhead(benchmark::State& state)
{
    StreamTempFile(state, bench::MakeFlatFile(10000000), state.range(0) ? EScanRules::Standard : EScanRules::Own, true);
}
BENCHMARK(BM_StreamFlat10MCountsAhead)->Arg(0)->Arg(1)->ArgName("standard")->Unit(benchmark::kMillisecond);

void BM_StreamDeep100k(benchmark::State& state)
{
    StreamTempFile(state, bench::MakeDeepFile(100000), EScanRules::Own);
}
BENCHMARK(BM_StreamDeep100k)->Unit(benchmark::kMillisecond);

// The whole program, as a user runs it: wall time of `tessery-dump --tsv`.
void BM_DumpTsvFlatMillion(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("dump", bench::MakeFlatFile(1000000));
    std::string cmd = std::string(TESSERY_DUMP_TOOL) + " --tsv " + strPath + " > /dev/null";
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int rc = std::system(cmd.c_str());
        auto t1 = std::chrono::steady_clock::now();
        if (rc != 0) state.SkipWithError("tessery-dump failed");
        // The wall time covers the shell that std::system starts as well as the tool, in seconds
        // as SetIterationTime expects.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::remove(strPath.c_str());
}
// Manual time makes the library report the measured interval; the work is done in a child process,
// whose CPU time this process's own clock leaves out.
BENCHMARK(BM_DumpTsvFlatMillion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
