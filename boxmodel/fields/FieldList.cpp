// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "boxmodel/fields/FieldText.h"

// Turns values read through a cursor into named text fields with their offset and size, collected
// in the result or handed to a sink. The typed readers get their bytes mainly through Field and
// Take, format them, and end in Put; a value that doesn't fit goes to AddMissing, which adds an
// empty field and records the stop. With a sink, Put holds back the newest field so that Append
// can still extend it, and Finish must be called last to send it. Stopping is only recorded: the
// list still accepts fields, so a decoder has to heed the empty or false results itself.
void CFieldList::Put(BOX_FIELD&& field)
{
    ++m_nFields;
    if (!m_options.pSink) {
        m_result.arrFields.push_back(std::move(field));
        return;
    }
    // Held back a field: Append may still add to it.
    if (m_bPending) m_options.pSink->OnField(m_pending);
    m_pending = std::move(field);
    m_bPending = true;
}

void CFieldList::Finish()
{
    // Without a sink nothing is ever pending, so the null sink isn't touched. Clearing the flag
    // makes a second call send nothing.
    if (m_bPending) m_options.pSink->OnField(m_pending);
    m_bPending = false;
}

void CFieldList::Add(const std::string& strName, const std::string& strValue, int64_t nOffset, int64_t nSize)
{
    Put(BOX_FIELD{strName, strValue, nOffset, nSize, false, std::string()});
}

void CFieldList::AddGap(int64_t nTable, uint64_t nFirst, uint64_t nEnd, uint64_t nCount)
{
    // m_nFields counts sent fields as well as kept ones, so the index is right with a sink too.
    // With no field yet there is nothing to attach the gap to, and it is dropped.
    if (m_nFields > 0) m_result.arrGaps.push_back(FIELD_GAP{m_nFields - 1, nTable, nFirst, nEnd, nCount});
}

void CFieldList::AddNumber(const std::string& strName, const std::string& strValue, const std::string& strNumber,
                           int64_t nOffset, int64_t nSize)
{
    Put(BOX_FIELD{strName, strValue, nOffset, nSize, false, strNumber});
}

void CFieldList::AddUnsigned(const std::string& strName, uint64_t nValue, int64_t nOffset, int64_t nSize)
{
    // The text serves as both value and number; a later Append extends only the value and leaves
    // the number plain.
    std::string str = DecimalText(nValue);
    AddNumber(strName, str, str, nOffset, nSize);
}

namespace {
// Passed to Field by readers whose value has no useful number, such as FourCC and Language.
std::string NoNumber(uint64_t)
{
    return std::string();
}
}  // namespace

// The cursor must be as it was before the failed read, since IsCutByFile measures from its
// position to tell a cut file from a box that is too short.
void CFieldList::AddMissing(const std::string& strName, const CFieldCursor& cur, int64_t nOffset, uint64_t nSize)
{
    Put(BOX_FIELD{strName, std::string(), nOffset, (int64_t)nSize, true, std::string()});
    // nOffset lies at or past the cursor's end.
    Stop(nOffset, FIELD_STOP{cur.IsCutByFile(nSize) ? EFieldStop::FieldPastFile : EFieldStop::FieldPastBox, strName, 0, 0});
}

void CFieldList::Append(const std::string& strText)
{
    // With a sink, the last field can be extended only while it is pending; after Finish the text
    // is dropped.
    if (m_bPending) m_pending.strValue += strText;
    else if (!m_options.pSink && !m_result.arrFields.empty()) m_result.arrFields.back().strValue += strText;
}

void CFieldList::Stop(int64_t nOffset, const FIELD_STOP& why)
{
    // IsStopped looks at strStop, so the text set below is what keeps later reasons from replacing
    // the first.
    if (IsStopped()) return;
    m_result.nStopOffset = nOffset;
    m_result.stop = why;
    m_result.strStop = FormatFieldStop(why, nOffset, ETextLanguage::English);
}

bool CFieldList::Take(CFieldCursor& cur, const char* pszName, int nBytes, uint64_t& nValue, int64_t& nAt)
{
    nAt = cur.GetPos();
    // A failed read moves cur to its end, which would spoil the reason. With position 98, end 100
    // and box end 103, 4 bytes reach 102 and are cut by the file; measured from 100 they would
    // reach 104 and seem to pass the box.
    CFieldCursor before = cur;
    if (cur.ReadUnsigned(nBytes, nValue)) return true;
    AddMissing(pszName, before, nAt, (uint64_t)nBytes);
    return false;
}

std::optional<uint64_t> CFieldList::Unsigned(CFieldCursor& cur, const char* pszName, int nBytes)
{
    return Field(cur, pszName, nBytes, DecimalText, DecimalText);
}

namespace {
// Flipping the sign bit and subtracting it carries the sign upwards: for 8 bits, 0xFF becomes
// 0x7F, less 0x80 is -1, while 0x7F becomes 0xFF, less 0x80 is 0x7F again.
int64_t SignExtend(uint64_t n, int nBits)
{
    // At full width the cast is enough, and a larger nBits would shift too far below.
    if (nBits >= 64) return (int64_t)n;
    uint64_t nSign = (uint64_t)1 << (nBits - 1);
    return (int64_t)((n ^ nSign) - nSign);
}
}  // namespace

std::optional<int64_t> CFieldList::Signed(CFieldCursor& cur, const char* pszName, int nBytes)
{
    auto text = [nBytes](uint64_t v) { return SignedText(SignExtend(v, nBytes * 8)); };
    auto n = Field(cur, pszName, nBytes, text, text);
    if (!n) return std::nullopt;
    return SignExtend(*n, nBytes * 8);
}

std::optional<uint64_t> CFieldList::Hex(CFieldCursor& cur, const char* pszName, int nBytes)
{
    // Two digits per byte keep leading zeros, so 3 bytes of flags show six digits; the number
    // beside them is decimal.
    return Field(cur, pszName, nBytes, [nBytes](uint64_t v) { return HexText(v, nBytes * 2); }, DecimalText);
}

std::optional<int64_t> CFieldList::Fixed(CFieldCursor& cur, const char* pszName, int nBytes, int nFracBits,
                                         bool bSigned)
{
    auto value = [nBytes, bSigned](uint64_t v) { return bSigned ? SignExtend(v, nBytes * 8) : (int64_t)v; };
    auto text = [&](uint64_t v) { return FixedText(value(v), nFracBits); };
    auto n = Field(cur, pszName, nBytes, text, text);
    if (!n) return std::nullopt;
    return value(*n);
}

std::optional<uint32_t> CFieldList::FourCC(CFieldCursor& cur, const char* pszName)
{
    auto n = Field(cur, pszName, 4, [](uint64_t v) { return FourCCText((uint32_t)v); }, NoNumber);
    if (!n) return std::nullopt;
    return (uint32_t)*n;
}

std::optional<uint64_t> CFieldList::Duration(CFieldCursor& cur, const char* pszName, int nBytes, uint64_t nTimescale)
{
    return Field(cur, pszName, nBytes, [nBytes, nTimescale](uint64_t n) {
        // All bits set: the duration is not known.
        bool bUnknown = nBytes == 8 ? n == UINT64_MAX : n == (((uint64_t)1 << (nBytes * 8)) - 1);
        return DecimalText(n) + (bUnknown ? " (unknown)" : SecondsText(n, nTimescale));
    }, DecimalText);
}

std::optional<uint64_t> CFieldList::Date(CFieldCursor& cur, const char* pszName, int nBytes)
{
    return Field(cur, pszName, nBytes, DateText, DecimalText);
}

std::optional<uint64_t> CFieldList::Language(CFieldCursor& cur, const char* pszName)
{
    return Field(cur, pszName, 2, [](uint64_t n) {
        // QuickTime's codes: Macintosh language codes below 0x400, and
        // 0x7FFF for none; ISO's pack three letters above them.
        if (n == 0x7fff) return "unspecified (" + HexText(n, 4) + ")";
        // A packed code is at least 0x400, since its first letter, counted from 1, sits at bit 10.
        if (n < 0x400) {
            const char* pszLanguage = MacLanguageName((unsigned)n);
            return std::string(pszLanguage ? pszLanguage : "unknown") + " (Macintosh language code " + DecimalText(n) + ")";
        }
        std::string s;
        // Three groups of 5 bits, first letter on top: 0x15C7 gives 5, 14, 7, which is "eng".
        // Values outside 1 to 26 show as a question mark.
        for (int nShift = 10; nShift >= 0; nShift -= 5) {
            unsigned c = (unsigned)(n >> nShift) & 0x1f;
            s += c >= 1 && c <= 26 ? (char)('a' + c - 1) : '?';
        }
        return s + " (" + HexText(n, 4) + ")";
    }, NoNumber);
}

bool CFieldList::Matrix(CFieldCursor& cur)
{
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    unsigned char b[36];
    if (!cur.Read(b, 36)) {
        AddMissing("matrix", before, nAt, 36);
        return false;
    }
    // a b u / c d v / x y w: u, v and w are 2.30, the rest 16.16.
    std::string s;
    for (int i = 0; i < 9; ++i) {
        uint32_t n = (uint32_t)b[i * 4] << 24 | (uint32_t)b[i * 4 + 1] << 16 | (uint32_t)b[i * 4 + 2] << 8 | b[i * 4 + 3];
        if (i) s += ' ';
        // The cast to int32_t keeps negative entries negative. The third column has 30 fraction
        // bits, so 1 is 0x40000000 there and 0x00010000 elsewhere.
        s += FixedText((int32_t)n, i % 3 == 2 ? 30 : 16);
    }
    Add("matrix", s, nAt, 36);
    return true;
}

std::optional<std::string> CFieldList::CString(CFieldCursor& cur, const char* pszName)
{
    int64_t nAt = cur.GetPos();
    if (cur.AtEnd()) {
        AddMissing(pszName, cur, nAt, 1);
        return std::nullopt;
    }
    // Read in small blocks up to the zero, the end, or the length limit.
    std::string str;
    bool bEnded = false;
    while (!bEnded && !cur.AtEnd() && str.size() < kMaxTextBytes) {
        char buf[256];
        uint64_t nWant = std::min<uint64_t>({sizeof buf, (uint64_t)cur.GetLeft(), kMaxTextBytes - str.size()});
        // The block is read through a copy, so cur moves only past the bytes used and not past
        // what follows the zero.
        CFieldCursor probe = cur;
        if (!probe.Read(buf, (uint32_t)nWant)) break;
        size_t n = 0;
        while (n < nWant && buf[n] != 0) ++n;
        str.append(buf, n);
        bEnded = n < nWant;
        // The zero is passed over and counted in the field's size, but kept out of the text: "abc"
        // and its zero take 4 bytes.
        cur.Skip(bEnded ? n + 1 : n);
    }
    if (!bEnded && str.size() >= kMaxTextBytes) {
        // Too long to show whole: the rest up to its zero is passed over.
        while (!cur.AtEnd()) {
            char buf[4096];
            uint64_t nWant = std::min<uint64_t>(sizeof buf, (uint64_t)cur.GetLeft());
            CFieldCursor probe = cur;
            if (!probe.Read(buf, (uint32_t)nWant)) break;
            const void* pZero = std::memchr(buf, 0, (size_t)nWant);
            cur.Skip(pZero ? (uint64_t)((const char*)pZero - buf) + 1 : nWant);
            if (pZero) break;
        }
        Add(pszName, PrintableText(str) + " ...", nAt, cur.GetPos() - nAt);
        // The caller gets the raw bytes, cut at the limit; only the field shows the printable
        // form.
        return str;
    }
    Add(pszName, PrintableText(str), nAt, cur.GetPos() - nAt);
    return str;
}

bool CFieldList::Bytes(CFieldCursor& cur, const char* pszName, uint64_t nCount)
{
    int64_t nAt = cur.GetPos();
    if (nCount > (uint64_t)cur.GetLeft()) {
        CFieldCursor before = cur;
        cur.Skip(nCount);
        AddMissing(pszName, before, nAt, nCount);
        return false;
    }
    unsigned char b[kShownBytes];
    // Only the preview is read, so b can't overflow and a large field costs little: of 1000 bytes
    // 16 are read, and the rest are skipped.
    uint64_t nShown = std::min<uint64_t>(nCount, kShownBytes);
    CFieldCursor probe = cur;
    if (!probe.Read(b, (uint32_t)nShown)) {
        AddMissing(pszName, cur, nAt, nCount);
        cur.Skip(nCount);
        return false;
    }
    cur.Skip(nCount);
    Add(pszName, BytesText(b, nCount, kShownBytes), nAt, (int64_t)nCount);
    return true;
}

bool CFieldList::Uuid(CFieldCursor& cur, const char* pszName, unsigned char* pOut)
{
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    unsigned char b[16];
    if (!cur.Read(b, 16)) {
        AddMissing(pszName, before, nAt, 16);
        return false;
    }
    Add(pszName, UuidText(b), nAt, 16);
    // pOut is written only on success, so a caller must check the result before using it.
    if (pOut) std::copy(b, b + 16, pOut);
    return true;
}

std::optional<FULL_BOX_HEADER> CFieldList::FullBox(CFieldCursor& cur, unsigned nMaxVersion)
{
    auto nVersion = Unsigned(cur, "version", 1);
    if (!nVersion) return std::nullopt;
    auto nFlags = Hex(cur, "flags", 3);
    if (!nFlags) return std::nullopt;
    // Checked after both fields are added, so version and flags still show for an unknown layout.
    // With nMaxVersion 1, version 2 stops right after the flags.
    if (*nVersion > nMaxVersion) {
        Stop(cur.GetPos(), FIELD_STOP{EFieldStop::VersionUnknown, std::string(), *nVersion, 0});
        return std::nullopt;
    }
    return FULL_BOX_HEADER{(unsigned)*nVersion, (uint32_t)*nFlags};
}

bool CFieldList::UnsignedArray(CFieldCursor& cur, const char* pszName, int nBytes, int nCount)
{
    int64_t nAt = cur.GetPos();
    uint64_t nTotal = (uint64_t)nBytes * (uint64_t)nCount;
    // The whole array is checked first, so a short one gives a single missing field and not a
    // partial list; 3 values of 2 bytes need 6. It also keeps U from running out of bytes in the
    // loop.
    if (nTotal > (uint64_t)cur.GetLeft()) {
        CFieldCursor before = cur;
        cur.Skip(nTotal);
        AddMissing(pszName, before, nAt, nTotal);
        return false;
    }
    std::string s;
    for (int i = 0; i < nCount; ++i) s += (i ? " " : "") + DecimalText(cur.U(nBytes));
    Add(pszName, s, nAt, (int64_t)nTotal);
    return true;
}

bool CFieldList::Pass(CFieldCursor& cur, const char* pszName, uint64_t nCount)
{
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    if (cur.Skip(nCount)) return true;
    AddMissing(pszName, before, nAt, nCount);
    return false;
}

uint64_t CFieldList::AddBits(const char* pszName, uint64_t nValue, int nShift, int nWidth, int64_t nAt, int nBytes)
{
    // nWidth must stay below 64 for the mask's shift. From 0xE1, shift 5 and width 3 give 7.
    // Offset and size are those of the whole value Take read, so its bit fields share them.
    uint64_t n = (nValue >> nShift) & (((uint64_t)1 << nWidth) - 1);
    AddUnsigned(pszName, n, nAt, nBytes);
    return n;
}
