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
#include "boxmodel/BoxParser.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/StandardScan.h"
#include "tests/boxmodel/MultiplyingFile.h"
#include "tests/boxmodel/SampleTableFixture.h"

namespace {

// Under the viewer's own rules, or the standard's (bStandard).
void ScanFile(benchmark::State& state, const std::string& strBytes, bool bStandard = false)
{
    std::string strPath = bench::WriteTempFile("scan", strBytes);
    size_t nTreeBytes = 0;
    for (auto _ : state) {
        size_t nBefore = mallinfo2().uordblks;
        CFileByteSource source;
        source.Open(strPath);
        std::unique_ptr<CBox> pRoot;
        if (bStandard) {
            pRoot.reset(CStandardScan(&source).BuildTree());
        } else {
            CBoxParser parser(&source);
            pRoot.reset(parser.BuildTree());
        }
        nTreeBytes = mallinfo2().uordblks - nBefore;
        benchmark::DoNotOptimize(pRoot.get());
        state.PauseTiming();
        pRoot.reset();
        state.ResumeTiming();
    }
    state.counters["tree_MB"] = (double)nTreeBytes / (1024.0 * 1024.0);
    std::remove(strPath.c_str());
}

// The crafted file of about 200 KB that once made 35 million boxes: now at
// most one per 8 bytes (target: well under 1 s and 100 MB).
void BM_ScanMultiplying200k(benchmark::State& state)
{
    ScanFile(state, fixture::MakeMultiplyingFile(8333));
}
BENCHMARK(BM_ScanMultiplying200k)->Unit(benchmark::kMillisecond);

void BM_ScanFlatMillion(benchmark::State& state)
{
    ScanFile(state, bench::MakeFlatFile(1000000));
}
BENCHMARK(BM_ScanFlatMillion)->Unit(benchmark::kMillisecond);

void BM_ScanFlatMillionStandard(benchmark::State& state)
{
    ScanFile(state, bench::MakeFlatFile(1000000), true);
}
BENCHMARK(BM_ScanFlatMillionStandard)->Unit(benchmark::kMillisecond);

// 100,000 fragments: 700,000 boxes of eight types under six parents.
void BM_ScanFragmentsStandard(benchmark::State& state)
{
    ScanFile(state, bench::MakeFragmentedFilm(100000), true);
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
        std::unique_ptr<CBox> pRoot(CStandardScan(&source).BuildTree());
        benchmark::DoNotOptimize(pRoot.get());
        nRead = source.GetBytesRead();
    }
    state.counters["read_KB"] = (double)nRead / 1024.0;
    std::remove(strPath.c_str());
}
BENCHMARK(BM_ScanSparseFilm)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ScanDeep100k(benchmark::State& state)
{
    ScanFile(state, bench::MakeDeepFile(100000));
}
BENCHMARK(BM_ScanDeep100k)->Unit(benchmark::kMillisecond);

void BM_FreeFlatMillion(benchmark::State& state)
{
    std::string bytes = bench::MakeFlatFile(1000000);
    for (auto _ : state) {
        state.PauseTiming();
        CMemoryByteSource source(bytes);
        CBoxParser parser(&source);
        CBox* pRoot = parser.BuildTree();
        state.ResumeTiming();
        delete pRoot;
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
        CBoxParser parser(&source);
        std::unique_ptr<CBox> pRoot(parser.BuildTree());
        benchmark::DoNotOptimize(pRoot.get());
    }
}
BENCHMARK(BM_ScanLargeSampleTables)->Unit(benchmark::kMillisecond);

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
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::remove(strPath.c_str());
}
BENCHMARK(BM_DumpTsvFlatMillion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
