// SPDX-License-Identifier: Apache-2.0
// CBoxDetails: what the box details bar shows of one box: its path, type,
// offset and size, its fields, and at most the first 64 KB of its bytes. All
// of it is copied out of the box tree and the file when the box is chosen, so
// nothing here points into a tree that may go away.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/SampleTypes.h"
#include "framework/String.h"

class CBox;
class CByteReader;
struct TRACK_INFO;

// One line of the field list: a label, its value, and the bytes of the file
// the value stands in (none for the lines about the box as a whole).
struct DETAIL_ROW {
    CString strName;
    CString strValue;
    int64_t nOffset = 0;
    int64_t nSize = 0;
    bool bMissing = false;   // the field lies past the end of the box or of the file
};

// More bytes the hex pane shows below the first ones, under a caption of their own.
struct BYTE_RUN {
    CString strCaption;
    int64_t nOffset = 0;
    std::vector<unsigned char> bytes;
};

class CBoxDetails {
public:
    // Bytes of a box shown at most: an mdat of any size costs no more.
    static constexpr uint32_t kMaxShownBytes = 64 * 1024;

    // The details of pBox, its fields and first bytes read through pReader
    // (without one, the lines about the box alone). Null clears.
    void Load(const CBox* pBox, CByteReader* pReader);
    // The details of a sample of a track: its values, and the table entries
    // they came from (sources) as rows; its first bytes, and the rows of
    // bytes that hold those entries with the entries marked.
    void LoadSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                    CByteReader* pReader);
    void Clear();
    bool IsEmpty() const { return m_vecRows.empty(); }

    const std::vector<DETAIL_ROW>& GetRows() const { return m_vecRows; }
    int64_t GetOffset() const { return m_nOffset; }
    int64_t GetSize() const { return m_nSize; }
    int64_t GetHeaderSize() const { return m_nHeaderSize; }
    // The box's first bytes, from GetBytesOffset() on: fewer than its size
    // when it is larger than kMaxShownBytes or runs past the end of the file.
    // An item's information entry (infe) shows the item's bytes instead, from
    // its first extent on.
    const std::vector<unsigned char>& GetBytes() const { return m_vecBytes; }
    int64_t GetBytesOffset() const { return m_nBytesOffset; }
    bool ShowsItemBytes() const { return m_nBytesOffset != m_nOffset; }
    // A sample, not a box: its number (from 1), 0 for a box.
    uint64_t GetSampleNumber() const { return m_nSample; }
    // The rows of bytes shown below the first ones, and the spans of the file
    // marked in them (a sample's table entries).
    const std::vector<BYTE_RUN>& GetMoreBytes() const { return m_vecMoreBytes; }
    const std::vector<std::pair<int64_t, int64_t>>& GetMarks() const { return m_vecMarks; }

    // The field list as text: a line per row, its label and value separated
    // by a tab.
    CString FormatText() const;

private:
    void AddBoxRows(const CBox* pBox);
    void AddFieldRows(const CBox* pBox, CByteReader* pReader);
    void ReadBytes(CByteReader* pReader);
    // An item's extents as rows, read from the iloc box beside its iinf.
    void AddItemRows(const CBox* pBox, CByteReader* pReader, uint64_t nItemId);

    std::vector<DETAIL_ROW> m_vecRows;
    int64_t m_nOffset = 0;
    int64_t m_nSize = 0;
    int64_t m_nHeaderSize = 0;
    int64_t m_nBytesOffset = 0;
    int64_t m_nBytesSize = 0;   // of the run the bytes are the first of: the box, or the item's first extent
    std::vector<unsigned char> m_vecBytes;
    uint64_t m_nSample = 0;
    std::vector<BYTE_RUN> m_vecMoreBytes;
    std::vector<std::pair<int64_t, int64_t>> m_vecMarks;
};
