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

namespace {

CString PlaceText(int64_t n)
{
    CString str;
    str.Format("%" PRId64 " (0x%" PRIX64 ")", n, (uint64_t)n);
    return str;
}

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

DETAIL_ROW Row(const char* pszName, const CString& strValue)
{
    DETAIL_ROW row;
    row.strName = pszName;
    row.strValue = strValue;
    return row;
}

}  // namespace

void CBoxDetails::Clear()
{
    m_vecRows.clear();
    m_vecBytes.clear();
    m_nSample = 0;
    m_vecMoreBytes.clear();
    m_vecMarks.clear();
    m_nOffset = m_nSize = m_nHeaderSize = m_nBytesOffset = m_nBytesSize = 0;
}

void CBoxDetails::Load(const CBox* pBox, CByteReader* pReader)
{
    Clear();
    if (!pBox) return;
    m_nOffset = pBox->GetOffset64();
    m_nSize = pBox->GetSize64();
    m_nHeaderSize = pBox->GetHeaderSize();
    m_nBytesOffset = m_nOffset;
    // The header at least, also of a box whose size is smaller than it.
    m_nBytesSize = std::max(m_nSize, m_nHeaderSize);
    AddBoxRows(pBox);
    if (!pReader) return;
    AddFieldRows(pBox, pReader);
    ReadBytes(pReader);
}

void CBoxDetails::AddBoxRows(const CBox* pBox)
{
    m_vecRows.push_back(Row("路径", pBox->GetPath()));
    m_vecRows.push_back(Row("类型", BoxTypeText(pBox)));
    m_vecRows.push_back(Row("偏移", PlaceText(m_nOffset)));
    m_vecRows.push_back(Row("大小", PlaceText(m_nSize)));
    if (const char* pszDamage = DamageText(pBox->GetDamage())) m_vecRows.push_back(Row("状态", CString(pszDamage)));
}

void CBoxDetails::AddFieldRows(const CBox* pBox, CByteReader* pReader)
{
    FIELD_RESULT result = DecodeBoxFields(pReader, MakeFieldBox(pBox, pReader));
    // An item's information entry: where the item's bytes lie follows its fields.
    const BOX_FIELD* pId = std::memcmp(pBox->GetTypeBytes(), "infe", 4) == 0 ? FindField(result, "item_ID") : nullptr;
    const uint64_t nItemId = pId && !pId->bMissing ? std::strtoull(pId->strValue.c_str(), nullptr, 10) : 0;
    for (BOX_FIELD& f : result.arrFields) {
        DETAIL_ROW row;
        row.strName = std::move(f.strName);
        row.strValue = f.bMissing ? std::string("(缺失)") : std::move(f.strValue);
        row.nOffset = f.nOffset;
        row.nSize = f.nSize;
        row.bMissing = f.bMissing;
        m_vecRows.push_back(std::move(row));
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
    if (pId) AddItemRows(pBox, pReader, nItemId);
}

void CBoxDetails::AddItemRows(const CBox* pBox, CByteReader* pReader, uint64_t nItemId)
{
    std::vector<ITEM_BYTES> arrExtents;
    if (!LocateItemBytes(pBox, pReader, nItemId, &arrExtents)) return;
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

void CBoxDetails::ReadBytes(CByteReader* pReader)
{
    if (m_nBytesOffset < 0) return;
    int64_t nWant = std::min<int64_t>(m_nBytesSize, kMaxShownBytes);
    if (nWant <= 0) return;
    m_vecBytes.resize((size_t)nWant);
    uint32_t nGot = pReader->ReadAt(m_nBytesOffset, m_vecBytes.data(), (uint32_t)nWant);
    m_vecBytes.resize(std::min<size_t>(nGot, (size_t)nWant));
}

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

void CBoxDetails::LoadSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                             CByteReader* pReader)
{
    Clear();
    m_nSample = sample.nNumber;
    m_nOffset = m_nBytesOffset = (int64_t)sample.nOffset;
    m_nSize = m_nBytesSize = sample.nSize;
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
    if (sample.nChunk) {
        str.Format("%u", (unsigned)sample.nChunk);
        Add("块", str);
    } else {
        str.Format("%u（trun %u）", (unsigned)sample.nFragment, (unsigned)sample.nRun);
        Add("片段", str);
    }
    // Each entry a row, its bytes in hex; the rows of bytes that hold them
    // below the sample's own, entries that share rows under one caption.
    for (const SAMPLE_SOURCE& src : sources) {
        std::vector<unsigned char> b((size_t)std::max<int64_t>(0, std::min<int64_t>(src.nSize, 16)));
        uint32_t nGot = pReader && !b.empty() ? pReader->ReadAt(src.nOffset, b.data(), (uint32_t)b.size()) : 0;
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
        const int64_t nFrom = src.nOffset / 16 * 16, nTo = (src.nOffset + src.nSize + 15) / 16 * 16;
        if (!m_vecMoreBytes.empty()) {
            BYTE_RUN& last = m_vecMoreBytes.back();
            int64_t nLastEnd = last.nOffset + (int64_t)last.bytes.size();
            if (nFrom <= nLastEnd && nFrom >= last.nOffset) {
                last.strCaption += "、";
                last.strCaption += SampleSourceName(src);
                if (nTo > nLastEnd) {
                    last.bytes.resize((size_t)(nTo - last.nOffset));
                    uint32_t n = pReader ? pReader->ReadAt(nLastEnd, last.bytes.data() + (nLastEnd - last.nOffset),
                                                           (uint32_t)(nTo - nLastEnd))
                                         : 0;
                    last.bytes.resize((size_t)(nLastEnd - last.nOffset + n));
                }
                continue;
            }
        }
        BYTE_RUN run;
        run.strCaption = SampleSourceName(src);
        run.nOffset = nFrom;
        run.bytes.resize((size_t)(nTo - nFrom));
        run.bytes.resize(pReader ? pReader->ReadAt(nFrom, run.bytes.data(), (uint32_t)run.bytes.size()) : 0);
        m_vecMoreBytes.push_back(std::move(run));
    }
    if (pReader) ReadBytes(pReader);
}
