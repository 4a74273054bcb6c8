// SPDX-License-Identifier: Apache-2.0
// CSampleInfo: the sample-table record that every Parse of one scan shares.
//
// Three groups (sample sizes, sample-to-chunk entries, chunk offsets), each
// describing the last box of its kind that the scan parsed, and the visual
// record of the last visual sample entry. A count holds the value read from
// the file; its table holds only the entries that lie inside the box and the
// file, so it may be shorter than the count says.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "boxmodel/VisualInfo.h"

// One sample-to-chunk entry, as read.
struct CSampleToChunkEntry {
    int32_t m_nFirstChunk = 0;
    int32_t m_nSamplesPerChunk = 0;
    int32_t m_nSampleDescriptionIndex = 0;
};

class CSampleInfo {
public:
    CSampleInfo() = default;
    virtual ~CSampleInfo() = default;
    CSampleInfo(const CSampleInfo&) = delete;
    CSampleInfo& operator=(const CSampleInfo&) = delete;

    // The visual record, made zeroed on the first call.
    CVisualInfo* GetVisualInfo();
    // The visual record, or null when no visual sample entry was parsed.
    const CVisualInfo* FindVisualInfo() const { return m_pVisualInfo.get(); }

    int32_t GetSampleSize() const { return m_nSampleSize; }
    int32_t GetSampleCount() const { return m_nSampleCount; }
    const std::vector<int32_t>& GetSampleSizeTable() const { return m_arrSampleSizes; }
    // Starts a new sample size group: the old table is released first.
    void ResetSampleSizes(int32_t nSampleSize, int32_t nSampleCount);
    void SetSampleSizeTable(std::vector<int32_t>&& arr) { m_arrSampleSizes = std::move(arr); }

    int32_t GetSampleToChunkCount() const { return m_nSampleToChunkCount; }
    const std::vector<CSampleToChunkEntry>& GetSampleToChunkTable() const { return m_arrSampleToChunk; }
    void ResetSampleToChunk(int32_t nEntryCount);
    void SetSampleToChunkTable(std::vector<CSampleToChunkEntry>&& arr) { m_arrSampleToChunk = std::move(arr); }

    int32_t GetChunkCount() const { return m_nChunkCount; }
    // Each offset is 32 bits as read (co64 keeps the low half), so 32 bits hold it.
    const std::vector<uint32_t>& GetChunkOffsetTable() const { return m_arrChunkOffsets; }
    void ResetChunkOffsets(int32_t nChunkCount);
    void SetChunkOffsetTable(std::vector<uint32_t>&& arr) { m_arrChunkOffsets = std::move(arr); }

    // A table that could not be allocated is left out and its count kept;
    // this says that it happened.
    void NoteDroppedTable() { m_bDroppedTable = true; }
    bool HasDroppedTable() const { return m_bDroppedTable; }

private:
    std::unique_ptr<CVisualInfo> m_pVisualInfo;
    int32_t m_nSampleSize = 0;
    int32_t m_nSampleCount = 0;
    std::vector<int32_t> m_arrSampleSizes;
    int32_t m_nSampleToChunkCount = 0;
    std::vector<CSampleToChunkEntry> m_arrSampleToChunk;
    int32_t m_nChunkCount = 0;
    std::vector<uint32_t> m_arrChunkOffsets;
    bool m_bDroppedTable = false;
};
