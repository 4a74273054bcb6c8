// SPDX-License-Identifier: Apache-2.0
// CBoxDetails: what the box details bar shows of one box: its path, type,
// offset and size, and its fields; a table's first and last entries, and a
// page of it on demand, never all of a million entries at once. Its bytes are
// read from the file as they are shown (ReadBytes), any of them. A sample of
// a track shows the same way: its values, and the table entries it came from
// with the rows of bytes that hold them. The box and the reader are borrowed: the bar holds the box's tree while it shows it and
// clears the details before the document's reader goes.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "boxmodel/fields/FieldTypes.h"
#include "boxmodel/samples/SampleTypes.h"
#include "framework/String.h"

class CBox;
class CByteReader;
struct TRACK_INFO;

// One line of the field list: a label, its value, and the bytes of the file
// the value stands in (none for the lines about the box as a whole).
// A mark before a row's label: how bad a finding of the checks is.
enum class ERowIcon : uint8_t { None, Error, Warning, Info };

struct DETAIL_ROW {
    CString strName;
    CString strValue;
    int64_t nOffset = 0;
    int64_t nSize = 0;
    bool bMissing = false;   // the field lies past the end of the box or of the file
    int nGap = -1;           // it stands for table entries not shown: GetGaps()[nGap]
    ERowIcon eIcon = ERowIcon::None;
};

// Bytes the hex pane shows below the first ones, under a caption of their
// own: whole rows of 16, read as they are shown.
struct BYTE_RUN {
    CString strCaption;
    int64_t nOffset = 0;
    int64_t nSize = 0;
};

class CBoxDetails {
public:
    // Entries of a table a page shows.
    static constexpr uint64_t kPageEntries = 500;

    // The details of pBox, its fields read through pReader (without one, the
    // lines about the box alone); each table by its first and last entries.
    // Null clears.
    void Load(const CBox* pBox, CByteReader* pReader);
    // The whole file, for the root of its tree: no header, no fields.
    void LoadFile(const CBox* pRoot, CByteReader* pReader);
    // The details of a sample of a track: its values, and the table entries
    // they came from (sources) as rows; its bytes, and the rows of bytes that
    // hold those entries with the entries marked.
    void LoadSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                    CByteReader* pReader);
    void Clear();
    bool IsEmpty() const { return m_vecRows.empty(); }

    const std::vector<DETAIL_ROW>& GetRows() const { return m_vecRows; }
    const std::vector<FIELD_GAP>& GetGaps() const { return m_vecGaps; }
    int64_t GetOffset() const { return m_nOffset; }
    int64_t GetSize() const { return m_nSize; }
    int64_t GetHeaderSize() const { return m_nHeaderSize; }

    // Row nRow stands for entries not shown: a page of them shows instead of
    // the page shown so far, the next one after it or the one before it,
    // whichever side the row is on. The row of the first entry of the new
    // page that is nearest to the row; -1 (nothing changes) for any other row.
    int ShowPageOf(int nRow);
    // Shows the kPageEntries entries from nFirst on of the table whose
    // entries begin at nTable (FIELD_GAP::nTable).
    void ShowEntries(int64_t nTable, uint64_t nFirst);
    // The row of the narrowest field that holds byte nOffset of the file,
    // a page of a table shown if its entry is not; -1 when no field holds it.
    int RevealOffset(int64_t nOffset);
    // The table entries shown besides the first and last ones: the window.
    const FIELD_OPTIONS& GetOptions() const { return m_options; }

    // The run of bytes the box stands for: from the box's first byte, its
    // size (the header at least); an item's information entry (infe)
    // stands for the item's bytes, its first extent.
    int64_t GetBytesOffset() const { return m_nBytesOffset; }
    int64_t GetBytesSize() const { return m_nBytesSize; }
    bool ShowsItemBytes() const { return m_nBytesOffset != m_nOffset; }
    // The file's bytes from nOffset, up to nCount: how many there were
    // (fewer near its end, none without a reader).
    uint32_t ReadBytes(int64_t nOffset, void* pBuffer, uint32_t nCount) const;
    // The file's size, 0 without a reader.
    int64_t GetFileSize() const;
    // A sample, not a box: its number (from 1), 0 for a box.
    uint64_t GetSampleNumber() const { return m_nSample; }
    // The runs of bytes shown below the first ones, and the spans of the file
    // marked in them (a sample's table entries).
    const std::vector<BYTE_RUN>& GetMoreBytes() const { return m_vecMoreBytes; }
    const std::vector<std::pair<int64_t, int64_t>>& GetMarks() const { return m_vecMarks; }

    // The field list as text: a line per row, its label and value separated
    // by a tab.
    CString FormatText() const;

private:
    // The rows again, the fields decoded with m_options.
    void MakeRows();
    void AddBoxRows();
    void AddFieldRows();
    // An item's extents as rows, read from the iloc box beside its iinf.
    void AddItemRows(uint64_t nItemId);
    // The narrowest row that holds nOffset, a table's "…" row included or not.
    int RowHolding(int64_t nOffset, bool bGaps) const;

    const CBox* m_pBox = nullptr;
    CByteReader* m_pReader = nullptr;
    bool m_bWholeFile = false;
    FIELD_OPTIONS m_options;
    std::vector<DETAIL_ROW> m_vecRows;
    std::vector<FIELD_GAP> m_vecGaps;
    int64_t m_nOffset = 0;
    int64_t m_nSize = 0;
    int64_t m_nHeaderSize = 0;
    int64_t m_nBytesOffset = 0;
    int64_t m_nBytesSize = 0;
    uint64_t m_nSample = 0;
    std::vector<BYTE_RUN> m_vecMoreBytes;
    std::vector<std::pair<int64_t, int64_t>> m_vecMarks;
};
