// SPDX-License-Identifier: Apache-2.0
// What the sample index tells of one sample, of a track, and of what it found
// wrong in the tables. Times are in the track's media timescale, before any
// edit list; file offsets are absolute.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/fields/FieldStop.h"

struct SAMPLE {
    uint64_t nNumber = 0;            // from 1, through the moov's samples and then the fragments'
    int64_t nDecodeTime = 0;         // dts
    int64_t nCompositionTime = 0;    // cts: dts plus the composition offset
    uint32_t nDuration = 0;
    uint32_t nSize = 0;
    uint64_t nOffset = 0;            // its first byte in the file
    bool bSync = false;
    uint32_t nDescriptionIndex = 0;  // into the stsd, from 1
    // Where it came from: the chunk (from 1) of the moov's tables, or the
    // movie fragment (the moof's number in file order, from 1) and the trun
    // (the track's runs counted from 0). nChunk is 0 for a fragment's
    // sample, nFragment 0 for a chunk's.
    uint32_t nChunk = 0;
    uint32_t nFragment = 0;
    uint32_t nRun = 0;
};

// One table entry (or one field standing in for a table) that a sample's
// values were read from: the viewer highlights these bytes.
struct SAMPLE_SOURCE {
    char type[4];          // the box: "stsz", "stco", "trun", "tfhd", ...
    int64_t nBoxOffset;    // the box's first byte
    int64_t nEntry;        // the entry's index from 0; -1 for a field of the box
    const char* pszWhat;   // the entry or field: "entry_size", "chunk_offset", "default_sample_size", ...
    int64_t nOffset;       // the bytes in the file
    int64_t nSize;
};

// An entry of the edit list (elst), shown beside the samples: the index's
// times are those before it applies.
struct EDIT_ENTRY {
    uint64_t nSegmentDuration = 0;   // movie timescale
    int64_t nMediaTime = 0;          // media timescale; -1: an empty edit
    int32_t nRate = 0x10000;         // 16.16
};

// A run of the moov's tables: a chunk, the samples it holds and their bytes.
struct SAMPLE_CHUNK {
    uint32_t nChunk = 0;          // from 1
    uint64_t nOffset = 0;         // chunk_offset
    uint64_t nFirstSample = 0;    // from 1
    uint32_t nSampleCount = 0;
    uint64_t nBytes = 0;          // the sizes of its samples together
    uint32_t nDescriptionIndex = 0;
};

// One trun of a track, as its samples were placed.
struct FRAGMENT_RUN {
    uint32_t nFragment = 0;       // the moof's number in file order, from 1
    int64_t nMoofOffset = 0;
    int64_t nTrafOffset = 0;
    int64_t nTrunOffset = 0;
    uint64_t nFirstSample = 0;    // from 1
    uint32_t nSampleCount = 0;    // the samples indexed
    uint64_t nDataOffset = 0;     // the first sample's first byte
    uint64_t nDataSize = 0;       // its samples' sizes together
    int64_t nDecodeTime = 0;      // the first sample's dts
    uint64_t nDuration = 0;       // its samples' durations together
    bool bHasDecodeTime = false;  // a tfdt gave the traf's decode time
    uint64_t nTfdt = 0;           // baseMediaDecodeTime, when bHasDecodeTime (on the traf's first run)
};

// What the index found wrong or left out. Each note names the box it is about.
enum class ESampleNote : uint8_t {
    TableMissing,       // the track has nFirst samples but no such box: none are indexed
    CountPastBox,       // the count claims nFirst entries, only nSecond lie inside the box
    TimesShort,         // stts gives times to nFirst of nSecond samples: the rest are left out
    ChunksShort,        // the chunks hold nFirst of nSecond samples: the rest are left out
    CompositionShort,   // ctts gives offsets to nFirst of nSecond samples: the rest have none
    ChunkOrder,         // entry nFirst's first_chunk nSecond is not above the one before: it and the rest are left out
    ChunkPastCount,     // entry nFirst's first_chunk nSecond is past the chunks: it and the rest are left out
    SamplePastFile,     // sample nFirst (its bytes end at nSecond) runs past the end of the file: the index ends before it
    SamplesPastFile,    // the samples' bytes come to more than the file's nSecond bytes at sample nFirst: the index ends before it
    SyncOrder,          // entry nFirst (sample nSecond) is not above the one before: the entries were sorted
    SyncPastCount,      // entry nFirst names sample nSecond, past the samples: it is left out
    TooManySamples,     // more samples than the file has bytes at sample nFirst: the index ends before it
    FieldSizeUnknown,   // stz2 field_size nFirst: no sizes
    NoTrackBox,         // fragments of track_ID nFirst, which no trak describes: no timescale
    NoTrackExtends,     // fragments of track_ID nFirst without a trex: its defaults are 0
    NoTimescale,        // the mdhd gives no timescale: times have no seconds
};

struct SAMPLE_NOTE {
    ESampleNote eWhat;
    char box[4];          // the box the note is about
    int64_t nBoxOffset;
    uint64_t nFirst;
    uint64_t nSecond;
};

// The note in words: in English for the dump tool, in Chinese for the viewer.
std::string FormatSampleNote(const SAMPLE_NOTE& note, ETextLanguage eLanguage);
