// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxDetails.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/samples/TrackSamples.h"
#include "treebar/SampleText.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/fields/ItemLocation.h"
#include "treebar/BoxTypeText.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/FieldTable.h"

namespace {

// Builds the rows and byte ranges that describe a box, a whole file or a sample. Each load clears
// the old state first; for a box, the rows about it come first, then its decoded fields. Entries
// left out of a long table are stood for by a gap row, and asking for a page changes the decoding
// options and rebuilds all rows, so row numbers, gap indexes and references into either list are
// stale afterwards. A sample sets its rows directly and has no box, so paging does nothing for it.
CString PlaceText(int64_t n)
{
    CString str;
    str.Format("%" PRId64 " (0x%" PRIX64 ")", n, (uint64_t)n);
    return str;
}

// Null means no damage, and the caller then adds no status row.
const char* DamageText(EBoxDamage eDamage)
{
    switch (eDamage) {
    case EBoxDamage::SmallerThanHeader: return "损坏：大小小于头部";
    case EBoxDamage::PastParent: return "损坏：超出了父节点的范围";
    case EBoxDamage::SizeZeroInside: return "损坏：大小为 0，只有文件顶层的最后一个节点可以这样";
    case EBoxDamage::None: break;
    }
    return nullptr;
}

// What a "…" row says: which entries it stands for, and how to see them.
CString GapText(const FIELD_GAP& gap)
{
    // nEnd is exclusive: a gap from 100 to 900 reads [100] to [899] and offers 500, the smaller of
    // the 800 entries and one page.
    CString str;
    str.Format("[%" PRIu64 "] 至 [%" PRIu64 "] 未显示（共 %" PRIu64 " 个）：双击或按回车显示 %" PRIu64 " 个", gap.nFirst,
               gap.nEnd - 1, gap.nCount, std::min<uint64_t>(gap.nEnd - gap.nFirst, CBoxDetails::kPageEntries));
    return str;
}

// The offset and size stay 0, so the row stands for no bytes until the caller fills them in.
DETAIL_ROW Row(const char* pszName, const CString& strValue)
{
    DETAIL_ROW row;
    row.strName = pszName;
    row.strValue = strValue;
    return row;
}

}  // namespace

// The options are reset too, or the table page chosen for one box would be applied to the next.
void CBoxDetails::Clear()
{
    m_pBox = nullptr;
    m_pReader = nullptr;
    m_bWholeFile = false;
    m_options = FIELD_OPTIONS();
    m_vecRows.clear();
    m_vecGaps.clear();
    m_nSample = 0;
    m_vecMoreBytes.clear();
    m_vecMarks.clear();
    m_nOffset = m_nSize = m_nHeaderSize = m_nBytesOffset = m_nBytesSize = 0;
}

void CBoxDetails::Load(const CBox* pBox, CByteReader* pReader)
{
    Clear();
    if (!pBox) return;
    m_pBox = pBox;
    m_pReader = pReader;
    m_nOffset = pBox->GetOffset64();
    m_nSize = pBox->GetSize64();
    m_nHeaderSize = pBox->GetHeaderSize();
    MakeRows();
}

// Clear has left the offset and header size at 0. The reader must be set before GetFileSize is
// called, which asks it for the size.
void CBoxDetails::LoadFile(const CBox* pRoot, CByteReader* pReader)
{
    Clear();
    if (!pRoot) return;
    m_pBox = pRoot;
    m_pReader = pReader;
    m_bWholeFile = true;
    m_nSize = GetFileSize();
    MakeRows();
}

// Works only from the stored box, reader and options, so it can run again whenever the page
// changes. The byte range is reset each time because AddItemRows may have moved it to an item's
// bytes.
void CBoxDetails::MakeRows()
{
    m_vecRows.clear();
    m_vecGaps.clear();
    m_nBytesOffset = m_nOffset;
    // The header at least, also of a box whose size is smaller than it.
    m_nBytesSize = std::max(m_nSize, m_nHeaderSize);
    AddBoxRows();
    if (m_pReader && !m_bWholeFile) AddFieldRows();
}

void CBoxDetails::AddBoxRows()
{
    if (m_bWholeFile) {
        m_vecRows.push_back(Row("路径", CString("（整个文件）")));
        m_vecRows.push_back(Row("类型", CString("root")));
    } else {
        m_vecRows.push_back(Row("路径", m_pBox->GetPath()));
        m_vecRows.push_back(Row("类型", BoxTypeText(m_pBox)));
    }
    m_vecRows.push_back(Row("偏移", PlaceText(m_nOffset)));
    m_vecRows.push_back(Row("大小", PlaceText(m_nSize)));
    if (const char* pszDamage = DamageText(m_pBox->GetDamage())) m_vecRows.push_back(Row("状态", CString(pszDamage)));
}

void CBoxDetails::AddFieldRows()
{
    FIELD_RESULT result = DecodeBoxFields(m_pReader, MakeFieldBox(m_pBox, m_pReader), m_options);
    // An item's information entry: where the item's bytes lie follows its fields.
    const BOX_FIELD* pId = std::memcmp(m_pBox->GetTypeBytes(), "infe", 4) == 0 ? FindField(result, "item_ID") : nullptr;
    // The text must be read here: the loop below moves the strings out of the result, after which
    // pId serves only as a flag.
    const uint64_t nItemId = pId && !pId->bMissing ? std::strtoull(pId->strValue.c_str(), nullptr, 10) : 0;
    // A gap names its field by position among the decoded fields, so the rows already present must
    // be added: after four box rows, field 10 is row 14.
    const size_t nFirstField = m_vecRows.size();
    for (BOX_FIELD& f : result.arrFields) {
        DETAIL_ROW row;
        row.strName = std::move(f.strName);
        row.strValue = f.bMissing ? std::string("(缺失)") : std::move(f.strValue);
        row.nOffset = f.nOffset;
        row.nSize = f.nSize;
        row.bMissing = f.bMissing;
        m_vecRows.push_back(std::move(row));
    }
    m_vecGaps = std::move(result.arrGaps);
    for (size_t i = 0; i < m_vecGaps.size(); ++i) {
        DETAIL_ROW& row = m_vecRows[nFirstField + m_vecGaps[i].nField];
        // The index leads ShowPageOf and RevealOffset from the row back to its gap.
        row.nGap = (int)i;
        row.strValue = GapText(m_vecGaps[i]);
    }
    // Where the decoder gave up: the byte it stopped at.
    if (!result.strStop.empty()) {
        DETAIL_ROW row = Row("(中止)", FormatFieldStop(result.stop, result.nStopOffset, ETextLanguage::Chinese));
        if (result.nStopOffset >= 0) {
            row.nOffset = result.nStopOffset;
            row.nSize = 1;
        }
        m_vecRows.push_back(std::move(row));
    }
    if (pId) AddItemRows(nItemId);
}

// Runs last, after MakeRows has set the byte range to the box itself. If the item can't be
// located, that range stays and no rows are added.
void CBoxDetails::AddItemRows(uint64_t nItemId)
{
    std::vector<ITEM_BYTES> arrExtents;
    if (!LocateItemBytes(m_pBox, m_pReader, nItemId, &arrExtents)) return;
    for (size_t i = 0; i < arrExtents.size(); ++i) {
        CString strName, strValue;
        strName.Format("项目字节[%zu]", i);
        strValue.Format("偏移 %" PRId64 "，长度 %" PRId64, arrExtents[i].nOffset, arrExtents[i].nLength);
        DETAIL_ROW row = Row(strName.GetString(), strValue);
        row.nOffset = arrExtents[i].nOffset;
        row.nSize = arrExtents[i].nLength;
        m_vecRows.push_back(std::move(row));
    }
    // The entry's own bytes are few and its fields say them: the pane shows
    // what the item holds.
    m_nBytesOffset = arrExtents[0].nOffset;
    m_nBytesSize = arrExtents[0].nLength;
}

// The options hold a single window, so paging in one table gives up the page shown in another.
void CBoxDetails::ShowEntries(int64_t nTable, uint64_t nFirst)
{
    if (!m_pBox) return;
    m_options.nWindowTable = nTable;
    m_options.nWindowFirst = nFirst;
    m_options.nWindowCount = kPageEntries;
    MakeRows();
}

int CBoxDetails::ShowPageOf(int nRow)
{
    if (nRow < 0 || (size_t)nRow >= m_vecRows.size() || m_vecRows[(size_t)nRow].nGap < 0) return -1;
    // A copy, because ShowEntries replaces m_vecGaps while the gap is still needed below.
    const FIELD_GAP gap = m_vecGaps[(size_t)m_vecRows[(size_t)nRow].nGap];
    // Before the page shown: the page that ends where it begins; else the one after the entries before the row.
    const bool bBefore = m_options.nWindowTable == gap.nTable && m_options.nWindowCount > 0 &&
                         gap.nEnd <= m_options.nWindowFirst;
    // With a page starting at 2000 and a gap from 100 to 2000 before it, the new page starts at
    // 1500. The inner min keeps the unsigned subtraction from wrapping when nEnd is below 500, and
    // the outer max keeps the page inside the gap.
    const uint64_t nFirst = bBefore ? std::max(gap.nFirst, gap.nEnd - std::min(gap.nEnd, kPageEntries)) : gap.nFirst;
    ShowEntries(gap.nTable, nFirst);
    // The row of the entry met first coming from the "…" row: named with its
    // index, the first such at or after the table's start.
    const uint64_t nWanted = bBefore ? gap.nEnd - 1 : gap.nFirst;
    // The opening bracket is part of the match, so entry 12 doesn't match a row ending in [112].
    const std::string strSuffix = "[" + std::to_string(nWanted) + "]";
    for (size_t i = 0; i < m_vecRows.size(); ++i) {
        const DETAIL_ROW& row = m_vecRows[i];
        // Gap rows, rows without bytes and rows that lie before this table can't be the entry
        // sought; another table earlier in the box may use the same index.
        if (row.nGap >= 0 || row.nSize <= 0 || row.nOffset < gap.nTable) continue;
        const std::string& strName = row.strName.str();
        if (strName.size() > strSuffix.size() &&
            strName.compare(strName.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0)
            return (int)i;
    }
    // No row matched: the old position is kept, cut to the last row if the new list is shorter.
    return nRow < (int)m_vecRows.size() ? nRow : (int)m_vecRows.size() - 1;
}

// Takes either ordinary rows or gap rows, as bGaps says, and returns -1 if none holds the byte.
// Among rows of equal size the first wins, since only a strictly smaller one replaces it.
int CBoxDetails::RowHolding(int64_t nOffset, bool bGaps) const
{
    int nBest = -1;
    for (size_t i = 0; i < m_vecRows.size(); ++i) {
        const DETAIL_ROW& row = m_vecRows[i];
        if (row.nSize <= 0 || row.bMissing || (row.nGap >= 0) != bGaps) continue;
        // Comparing the distance from the row's start avoids computing an end that could overflow.
        if (nOffset < row.nOffset || nOffset - row.nOffset >= row.nSize) continue;
        if (nBest < 0 || row.nSize < m_vecRows[(size_t)nBest].nSize) nBest = (int)i;
    }
    return nBest;
}

// Looks for an ordinary row first and pages through the table only while nothing but a gap row
// holds the byte. Each page splits the gap, and the next round goes on with the part that still
// covers the offset. The page last tried stays shown even when the result is -1.
int CBoxDetails::RevealOffset(int64_t nOffset)
{
    if (!m_pBox) return -1;
    int nRow = RowHolding(nOffset, false);
    int nGapRow = RowHolding(nOffset, true);
    // A table's entry not shown: the first page tried is where the entry
    // would lie if they were all of a size, then halves of what is left.
    bool bFirst = true;
    // The limit on tries ends the search even if the pages never bring up a row for the byte.
    for (int nTries = 0; nRow < 0 && nGapRow >= 0 && nTries < 64; ++nTries) {
        const DETAIL_ROW& gapRow = m_vecRows[(size_t)nGapRow];
        // Copied before ShowEntries rebuilds the lists; gapRow must not be used after that call
        // either.
        const FIELD_GAP gap = m_vecGaps[(size_t)gapRow.nGap];
        const uint64_t nEntries = gap.nEnd - gap.nFirst;
        // With entries 100 to 1100 in a gap row of 4000 bytes, a byte 2000 into it gives entry
        // 600.
        uint64_t nGuess = bFirst ? gap.nFirst + (uint64_t)((double)(nOffset - gapRow.nOffset) / (double)gapRow.nSize *
                                                           (double)nEntries)
                                 : gap.nFirst + nEntries / 2;
        // Rounding in the floating-point product could reach nEnd, which is already outside the
        // gap.
        nGuess = std::min(nGuess, gap.nEnd - 1);
        // Puts the guess in mid-page where there is room: entry 600 in a gap from 100 starts the
        // page at 350, while entry 150 starts it at 100.
        uint64_t nFirst = nGuess - std::min(nGuess - gap.nFirst, kPageEntries / 2);
        ShowEntries(gap.nTable, nFirst);
        bFirst = false;
        nRow = RowHolding(nOffset, false);
        nGapRow = RowHolding(nOffset, true);
    }
    return nRow;
}

uint32_t CBoxDetails::ReadBytes(int64_t nOffset, void* pBuffer, uint32_t nCount) const
{
    return m_pReader && nOffset >= 0 ? m_pReader->ReadAt(nOffset, pBuffer, nCount) : 0;
}

int64_t CBoxDetails::GetFileSize() const { return m_pReader ? m_pReader->GetSize() : 0; }

CString CBoxDetails::FormatText() const
{
    CString str;
    for (const DETAIL_ROW& row : m_vecRows) {
        str += row.strName;
        str += '\t';
        str += row.strValue;
        str += '\n';
    }
    return str;
}

// Clear leaves the box null, so ShowEntries and RevealOffset return at once for a sample.
void CBoxDetails::LoadSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                             CByteReader* pReader)
{
    Clear();
    m_pReader = pReader;
    m_nSample = sample.nNumber;
    m_nOffset = m_nBytesOffset = (int64_t)sample.nOffset;
    m_nSize = m_nBytesSize = sample.nSize;
    // Values without a place in the file keep size 0, which RowHolding passes over.
    auto Add = [this](const char* pszName, const CString& strValue, int64_t nOffset = 0, int64_t nSize = 0) {
        DETAIL_ROW row = Row(pszName, strValue);
        row.nOffset = nOffset;
        row.nSize = nSize;
        m_vecRows.push_back(std::move(row));
    };
    CString str;
    str.Format("%u（%s）", (unsigned)track.nTrackId, TypeBytesText(track.handler).GetString());
    Add("轨道", str);
    str.Format("%" PRIu64, sample.nNumber);
    Add("样本", str);
    str.Format("%" PRId64 "（%s 秒）", sample.nDecodeTime, SecondsText(sample.nDecodeTime, track.nTimescale).GetString());
    Add("解码时间", str);
    str.Format("%" PRId64 "（%s 秒）", sample.nCompositionTime,
               SecondsText(sample.nCompositionTime, track.nTimescale).GetString());
    Add("合成时间", str);
    str.Format("%u", (unsigned)sample.nDuration);
    Add("时长", str);
    str.Format("%u", (unsigned)sample.nSize);
    Add("大小", str, m_nOffset, sample.nSize);
    Add("偏移", PlaceText(m_nOffset), m_nOffset, sample.nSize);
    Add("同步", CString(sample.bSync ? "是" : "否"));
    str.Format("%u", (unsigned)sample.nDescriptionIndex);
    Add("样本描述", str);
    // A chunk number of 0 selects the other form, where the sample is placed by its fragment and
    // run.
    if (sample.nChunk) {
        str.Format("%u", (unsigned)sample.nChunk);
        Add("块", str);
    } else {
        str.Format("%u（trun %u）", (unsigned)sample.nFragment, (unsigned)sample.nRun);
        Add("片段", str);
    }
    // Each entry a row, its bytes in hex; the rows of bytes that hold them
    // below the sample's own, entries that share rows under one caption.
    const int64_t nFile = GetFileSize();
    for (const SAMPLE_SOURCE& src : sources) {
        unsigned char b[16];
        // At most 16 bytes are shown in the row however long the entry is, and fewer if the reader
        // returns fewer.
        uint32_t nGot = src.nSize > 0 ? ReadBytes(src.nOffset, b, (uint32_t)std::min<int64_t>(src.nSize, 16)) : 0;
        CString strHex;
        for (uint32_t i = 0; i < nGot; ++i) {
            CString h;
            h.Format(i ? " %02X" : "%02X", b[i]);
            strHex += h;
        }
        CString strWhere;
        strWhere.Format("（偏移 0x%" PRIX64 "，%" PRId64 " 字节）", (uint64_t)src.nOffset, src.nSize);
        Add(SampleSourceName(src).GetString(), strHex + strWhere, src.nOffset, src.nSize);
        m_vecMarks.push_back({src.nOffset, src.nSize});
        // Whole rows, as far as the file goes.
        const int64_t nFrom = src.nOffset / 16 * 16;
        const int64_t nTo = std::min((src.nOffset + std::max<int64_t>(src.nSize, 1) + 15) / 16 * 16, nFile);
        // The entry keeps its row and mark, but a range outside the file adds no bytes to the
        // pane.
        if (src.nOffset < 0 || nTo <= nFrom) continue;
        if (!m_vecMoreBytes.empty()) {
            BYTE_RUN& last = m_vecMoreBytes.back();
            const int64_t nLastEnd = last.nOffset + last.nSize;
            // Touching ranges join as well as overlapping ones: 4 bytes at 40 and 4 at 60 give 32
            // to 48 and 48 to 64, shown as one run from 32 to 64. Only the last run is compared,
            // so the order of the sources decides what joins.
            if (nFrom <= nLastEnd && nFrom >= last.nOffset) {
                last.strCaption += "、";
                last.strCaption += SampleSourceName(src);
                last.nSize = std::max(nLastEnd, nTo) - last.nOffset;
                continue;
            }
        }
        BYTE_RUN run;
        run.strCaption = SampleSourceName(src);
        run.nOffset = nFrom;
        run.nSize = nTo - nFrom;
        m_vecMoreBytes.push_back(std::move(run));
    }
}
