// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxDetails.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "boxmodel/Box.h"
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
