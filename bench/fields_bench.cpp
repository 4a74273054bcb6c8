// SPDX-License-Identifier: Apache-2.0
// Box details of table boxes: showing a box whose table has 1,000,000 entries
// must cost no more than one of 1,000 (under 20 ms, and not growing with the
// table). Each run opens the file anew, as the viewer does for a chosen box.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchFiles.h"
#include "boxmodel/Box.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "tests/boxmodel/SampleTableFixture.h"

namespace {

// The file of a table size, written once, and where its table boxes are.
struct CTableFile {
    std::string m_strPath;
    std::map<std::string, FIELD_BOX> m_boxes;
};

// The files written, removed when the benchmarks end.
struct CTableFiles {
    ~CTableFiles()
    {
        for (auto& f : m_files) std::remove(f.second.m_strPath.c_str());
    }
    std::map<int, CTableFile> m_files;
};

const CTableFile& TableFile(int nEntries)
{
    static CTableFiles files;
    auto it = files.m_files.find(nEntries);
    if (it != files.m_files.end()) return it->second;
    CTableFile& f = files.m_files[nEntries];
    std::string strBytes = fixture::MakeLargeSampleTableFile(nEntries);
    f.m_strPath = bench::WriteTempFile("fields-" + std::to_string(nEntries), strBytes);
    CMemoryByteSource source(strBytes);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
    ForEachBox(scan.pTree->GetRoot(), [&](const CBox* p, int nDepth) {
        if (nDepth > 0) f.m_boxes.emplace(p->GetType(), MakeFieldBox(p, &source));
    });
    return f;
}

void DecodeTable(benchmark::State& state, const char* pszType)
{
    const CTableFile& f = TableFile((int)state.range(0));
    auto it = f.m_boxes.find(pszType);
    if (it == f.m_boxes.end()) {
        state.SkipWithError("no such box");
        return;
    }
    size_t nFields = 0;
    for (auto _ : state) {
        CFileByteSource source;
        source.Open(f.m_strPath);
        FIELD_RESULT r = DecodeBoxFields(&source, it->second);
        nFields = r.arrFields.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["fields"] = (double)nFields;
    state.counters["box_MB"] = (double)it->second.nSize / (1024.0 * 1024.0);
}

void BM_DetailsSampleSizes(benchmark::State& state) { DecodeTable(state, "stsz"); }
void BM_DetailsSampleToChunk(benchmark::State& state) { DecodeTable(state, "stsc"); }
void BM_DetailsChunkOffsets(benchmark::State& state) { DecodeTable(state, "stco"); }
BENCHMARK(BM_DetailsSampleSizes)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetailsSampleToChunk)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetailsChunkOffsets)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A track run of a fragment: every per-sample field present, 16 bytes an entry.
void BM_DetailsTrackRun(benchmark::State& state)
{
    const uint32_t n = (uint32_t)state.range(0);
    std::string strRun = fixture::U32(n);
    strRun.reserve(4 + 16 * (size_t)n);
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t v : {1024u, 100u + i % 50, 0x01010000u, 0u}) fixture::AppendU32(strRun, v);
    std::string strBox = fixture::FullBox("trun", 0, 0xf00, strRun);
    std::string strPath = bench::WriteTempFile("fields-trun-" + std::to_string(n), strBox);
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    std::memcpy(box.type, "trun", 4);
    std::memcpy(box.parent, "traf", 4);
    box.nSize = (int64_t)strBox.size();
    box.nHeaderSize = 8;
    for (auto _ : state) {
        CFileByteSource source;
        source.Open(strPath);
        FIELD_RESULT r = DecodeBoxFields(&source, box);
        benchmark::DoNotOptimize(r);
    }
    std::remove(strPath.c_str());
}
BENCHMARK(BM_DetailsTrackRun)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
