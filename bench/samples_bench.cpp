// SPDX-License-Identifier: Apache-2.0
// The sample index: building it for a track of a million samples (in the
// moov's tables, and in fragments), what it keeps a sample, and walking or
// finding samples. Targets: under 50 ms and under 8 bytes a sample.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>

#include "bench/SampleBenchFilms.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/samples/SampleIndex.h"

namespace {

// Times the sample index on films written to disk for each benchmark: building it, walking it and
// looking samples up. Both helpers scan the film before the timed loop and remove it at the end,
// so a film serves one call. BuildIndex makes the index inside the loop and reads the heap around
// it; WalkAndFind makes it once, so only the access is timed.
size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The film scanned once (not timed); the index built again each time.
void BuildIndex(benchmark::State& state, const std::string& strPath, uint64_t nSamples)
{
    CFileByteSource source;
    source.Open(strPath, nullptr, INT64_MAX);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    size_t nLasting = 0;
    for (auto _ : state) {
        size_t nBefore = HeapInUse();
        CSampleIndex index(scan.pTree->GetRoot(), &source);
        const CTrackSamples& track = index.GetTrack(0);
        // Read while the index is alive, so this counts what it keeps and not the temporary memory
        // it has already freed. The index is destroyed at the end of each pass, within the timed
        // part.
        nLasting = HeapInUse() - nBefore;
        // A wrong count or any note fails the run, so an incomplete index is not reported as a
        // fast one.
        if (track.GetSampleCount() != nSamples || !track.GetNotes().empty()) state.SkipWithError("not every sample indexed");
        benchmark::DoNotOptimize(&track);
    }
    state.counters["samples"] = (double)nSamples;
    state.counters["bytes_per_sample"] = (double)nLasting / (double)nSamples;
    std::remove(strPath.c_str());
}

// The count is given twice and must agree, as BuildIndex checks the track against it.
void BM_IndexProgressive1M(benchmark::State& state)
{
    BuildIndex(state, bench::WriteProgressiveFilm(1000000), 1000000);
}
BENCHMARK(BM_IndexProgressive1M)->Unit(benchmark::kMillisecond);

void BM_IndexFragmented1M(benchmark::State& state)
{
    BuildIndex(state, bench::WriteFragmentedFilm(1000000), 1000000);
}
BENCHMARK(BM_IndexFragmented1M)->Unit(benchmark::kMillisecond);

void BM_IndexProgressive10M(benchmark::State& state)
{
    BuildIndex(state, bench::WriteProgressiveFilm(10000000), 10000000);
}
BENCHMARK(BM_IndexProgressive10M)->Unit(benchmark::kMillisecond);

// Every sample in order, and 1,000 samples found at random, of the indexed track.
void WalkAndFind(benchmark::State& state, const std::string& strPath, bool bWalk)
{
    CFileByteSource source;
    source.Open(strPath, nullptr, INT64_MAX);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    CSampleIndex index(scan.pTree->GetRoot(), &source);
    const CTrackSamples& track = index.GetTrack(0);
    const uint64_t n = track.GetSampleCount();
    for (auto _ : state) {
        SAMPLE s;
        uint64_t nSum = 0;
        if (bWalk) {
            // The sums give the compiler a result it must keep, so the reads are not optimised
            // away.
            for (CSampleCursor cursor(track); cursor.Next(&s);) nSum += s.nSize;
        } else {
            for (uint64_t k = 0; k < 1000; ++k)
                if (track.GetSample(1 + (k * 2654435761u) % n, &s)) nSum += s.nOffset;
        }
        benchmark::DoNotOptimize(nSum);
    }
    std::remove(strPath.c_str());
}

// The film is written while the arguments are evaluated, before the timed loop.
void BM_WalkProgressive1M(benchmark::State& state) { WalkAndFind(state, bench::WriteProgressiveFilm(1000000), true); }
BENCHMARK(BM_WalkProgressive1M)->Unit(benchmark::kMillisecond);
void BM_WalkFragmented1M(benchmark::State& state) { WalkAndFind(state, bench::WriteFragmentedFilm(1000000), true); }
BENCHMARK(BM_WalkFragmented1M)->Unit(benchmark::kMillisecond);
// The time reported is for all 1,000 lookups together, not for one.
void BM_Find1000Progressive1M(benchmark::State& state) { WalkAndFind(state, bench::WriteProgressiveFilm(1000000), false); }
BENCHMARK(BM_Find1000Progressive1M)->Unit(benchmark::kMillisecond);
void BM_Find1000Fragmented1M(benchmark::State& state) { WalkAndFind(state, bench::WriteFragmentedFilm(1000000), false); }
BENCHMARK(BM_Find1000Fragmented1M)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
