// SPDX-License-Identifier: Apache-2.0
// CFieldList: the fields of one box as its decoder reads them. Each reading
// operation reads one value through a cursor and adds its field; a value that
// runs past the box is added as missing, and the first one also says where the
// decoder stopped. With a sink in the options the fields go there one by one
// (each once nothing more is appended to it: Finish sends the last).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "boxmodel/fields/FieldCursor.h"
#include "boxmodel/fields/FieldTypes.h"

struct FULL_BOX_HEADER {
    unsigned nVersion;
    uint32_t nFlags;
};

// Bytes of the times and durations of a version 0 or 1 box.
inline int TimeWidth(const FULL_BOX_HEADER& h)
{
    return h.nVersion == 1 ? 8 : 4;
}

class CFieldList {
public:
    CFieldList(FIELD_RESULT& result, const FIELD_OPTIONS& options) : m_result(result), m_options(options) {}

    const FIELD_OPTIONS& GetOptions() const { return m_options; }
    bool IsStopped() const { return !m_result.strStop.empty(); }
    // The fields added so far, kept or sent.
    size_t GetFieldCount() const { return m_nFields; }
    // Sends the field added last to the sink; the decoding is over.
    void Finish();

    void Add(const std::string& strName, const std::string& strValue, int64_t nOffset, int64_t nSize);
    // A field whose value is a number: its text, and the number in decimal.
    void AddNumber(const std::string& strName, const std::string& strValue, const std::string& strNumber,
                   int64_t nOffset, int64_t nSize);
    void AddUnsigned(const std::string& strName, uint64_t nValue, int64_t nOffset, int64_t nSize);
    // Notes that the field added last stands for the entries [nFirst, nEnd)
    // of the nCount of the table whose first entry begins at nTable.
    void AddGap(int64_t nTable, uint64_t nFirst, uint64_t nEnd, uint64_t nCount);
    // A field past the end: shown as missing, and the decoder stops there.
    void AddMissing(const std::string& strName, const CFieldCursor& cur, int64_t nOffset, uint64_t nSize);
    // Appends to the value of the field added last.
    void Append(const std::string& strText);
    // Records where and why the decoder stopped; the first reason is kept.
    void Stop(int64_t nOffset, const FIELD_STOP& why);

    // Readers of one field each; empty when the value is missing.
    std::optional<uint64_t> Unsigned(CFieldCursor& cur, const char* pszName, int nBytes);
    std::optional<int64_t> Signed(CFieldCursor& cur, const char* pszName, int nBytes);
    std::optional<uint64_t> Hex(CFieldCursor& cur, const char* pszName, int nBytes);
    // Fixed point: nBytes in all, nFracBits of them the fraction.
    std::optional<int64_t> Fixed(CFieldCursor& cur, const char* pszName, int nBytes, int nFracBits, bool bSigned);
    std::optional<uint32_t> FourCC(CFieldCursor& cur, const char* pszName);
    // A duration; in seconds too when the box itself gives the timescale.
    std::optional<uint64_t> Duration(CFieldCursor& cur, const char* pszName, int nBytes, uint64_t nTimescale);
    std::optional<uint64_t> Date(CFieldCursor& cur, const char* pszName, int nBytes);
    // Packed ISO 639-2/T language code.
    std::optional<uint64_t> Language(CFieldCursor& cur, const char* pszName);
    // The 3x3 transformation matrix of mvhd and tkhd.
    bool Matrix(CFieldCursor& cur);
    // A zero-terminated string, or the rest of the box when it has no zero.
    std::optional<std::string> CString(CFieldCursor& cur, const char* pszName);
    // nCount bytes, shown as a short hex preview.
    bool Bytes(CFieldCursor& cur, const char* pszName, uint64_t nCount);
    // A 16-byte UUID.
    bool Uuid(CFieldCursor& cur, const char* pszName, unsigned char* pOut = nullptr);
    // nCount values of nBytes each in one field: "0 0 0".
    bool UnsignedArray(CFieldCursor& cur, const char* pszName, int nBytes, int nCount);
    // Passes over reserved bytes without a field; missing when they run past the end.
    bool Pass(CFieldCursor& cur, const char* pszName, uint64_t nCount);
    // version and flags of a full box; a version above nMaxVersion, whose
    // layout is not known, stops the decoder.
    std::optional<FULL_BOX_HEADER> FullBox(CFieldCursor& cur, unsigned nMaxVersion = 255);

    // Reads nBytes for fields of their own (bit fields): false, and pszName
    // missing, when they run past the end.
    bool Take(CFieldCursor& cur, const char* pszName, int nBytes, uint64_t& nValue, int64_t& nAt);
    // A field of nWidth bits from nShift up of the value Take read.
    uint64_t AddBits(const char* pszName, uint64_t nValue, int nShift, int nWidth, int64_t nAt, int nBytes);

private:
    // Reads one value and adds its field with the text text(value) gives,
    // and the number number(value) gives (none for an empty one).
    template <class Text, class Number>
    std::optional<uint64_t> Field(CFieldCursor& cur, const char* pszName, int nBytes, Text text, Number number)
    {
        uint64_t n;
        int64_t nAt;
        if (!Take(cur, pszName, nBytes, n, nAt)) return std::nullopt;
        AddNumber(pszName, text(n), number(n), nAt, nBytes);
        return n;
    }

    void Put(BOX_FIELD&& field);

    FIELD_RESULT& m_result;
    const FIELD_OPTIONS& m_options;
    size_t m_nFields = 0;
    BOX_FIELD m_pending;          // with a sink: the field added last, not sent yet
    bool m_bPending = false;
};

// Bytes shown of a byte field before "...".
constexpr uint64_t kShownBytes = 16;
// Longest text read for one string field.
constexpr uint64_t kMaxTextBytes = 4096;
