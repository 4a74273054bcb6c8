// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/find/FindQuery.h"

#include "boxmodel/TypeText.h"

namespace {

// It returns false every time so that Parse can report and leave in one statement. A caller that
// wants no reason may pass null.
bool Refuse(std::string* pstrError, const char* pszWhy)
{
    if (pstrError) *pstrError = pszWhy;
    return false;
}

// Text of nothing but blanks comes back empty, which is what the callers test for.
std::string Trimmed(const std::string& str)
{
    size_t nFirst = str.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos) return std::string();
    size_t nLast = str.find_last_not_of(" \t\r\n");
    return str.substr(nFirst, nLast - nFirst + 1);
}

// Only ASCII letters are folded, without the locale. The bytes of a UTF-8 character lie outside A
// to Z and pass unchanged.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

std::string FoldedText(const std::string& str)
{
    std::string s = str;
    for (char& c : s) c = Folded(c);
    return s;
}

// A name with its indexes left out: "array[0].nalUnit[2]" is "array.nalUnit".
std::string WithoutIndexes(const std::string& str)
{
    std::string s;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '[') {
            // The jump goes to the closing bracket, and the loop's own step then moves past it. A
            // bracket that is never closed is kept as ordinary text.
            size_t nClose = str.find(']', i);
            if (nClose != std::string::npos) {
                i = nClose;
                continue;
            }
        }
        s += str[i];
    }
    return s;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// © and the other Latin-1 characters of a type written as \xNN, which is
// how the path parser reads type bytes outside ASCII.
std::string EscapeLatin1(const std::string& str)
{
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < str.size(); ++i) {
        unsigned char c = (unsigned char)str[i];
        // 0xC2 and 0xC3 are the UTF-8 lead bytes of U+0080 to U+00FF. For ©, bytes C2 A9, the lead
        // gives 0x80 and the second byte 0x29, together 0xA9, written as \xa9.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < str.size() && ((unsigned char)str[i + 1] & 0xC0) == 0x80) {
            unsigned char b = (unsigned char)(((c & 0x03) << 6) | ((unsigned char)str[i + 1] & 0x3F));
            // Below 0xA0 are control characters; their two bytes are copied as they came.
            if (b >= 0xA0) {
                s += "\\x";
                s += kHex[b >> 4];
                s += kHex[b & 15];
                ++i;
                continue;
            }
        }
        s += (char)c;
    }
    return s;
}

}  // namespace

bool CFindQuery::Parse(const FIND_QUERY& query, std::string* pstrError)
{
    // Whatever an earlier Parse left is cleared first: the Bytes case appends to m_strBytes, and
    // old field conditions would still narrow a new search.
    m_eKind = query.eKind;
    m_strBytes.clear();
    m_strFieldName.clear();
    m_strValueFolded.clear();
    m_bNameIndexed = false;
    switch (query.eKind) {
    case EFindKind::Type: {
        std::string strType = Trimmed(query.strText);
        if (strType.empty()) return Refuse(pstrError, "请输入要查找的节点类型，例如 moov。");
        if (!ParseTypeText(strType, &m_strBytes))
            return Refuse(pstrError, "节点类型是 1 到 4 个字节：可打印的 ASCII 字符、© 这样的 Latin-1 字符，"
                                     "或写成 \\xNN 的任意字节（例如 \\xa9too）。");
        return true;
    }
    case EFindKind::Path: {
        std::string strPath = Trimmed(query.strText);
        if (strPath.empty()) return Refuse(pstrError, "请输入节点的路径，例如 /1/0 或 moov/trak[1]/mdia。");
        if (!m_path.Parse(EscapeLatin1(strPath), nullptr))
            return Refuse(pstrError, "路径的写法：从根起的索引（/1/0/2），或者节点类型和同类型中的索引"
                                     "（moov/trak[1]/mdia，trak 就是 trak[0]）。");
        return true;
    }
    case EFindKind::Field: {
        m_strFieldName = FoldedText(Trimmed(query.strFieldName));
        std::string strValue = Trimmed(query.strText);
        // One of the two may be empty, and MatchesField takes an empty one as no condition. With
        // both empty, every field would match.
        if (m_strFieldName.empty() && strValue.empty())
            return Refuse(pstrError, "请输入字段名（例如 timescale）或字段值中的文字，或者两者都输入。");
        // A bracket in the typed name decides how names are compared: "entry[3]" is held against
        // the full name, "entry" against the name without its indexes.
        m_bNameIndexed = m_strFieldName.find('[') != std::string::npos;
        m_strValueFolded = FoldedText(strValue);
        return true;
    }
    case EFindKind::Bytes: {
        std::string strDigits;
        // Blanks are dropped before the digits are paired, so "6 67 4" reads the same as "66 74".
        for (char c : query.strText) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            if (HexDigit(c) < 0)
                return Refuse(pstrError, "字节请用十六进制写，每个字节两位，中间可以有空格，例如 66 74 79 70。");
            strDigits += c;
        }
        if (strDigits.empty()) return Refuse(pstrError, "请输入要查找的字节（十六进制），例如 66 74 79 70。");
        // An even count is what lets the loop below read digit i + 1 without a further test. The
        // digits themselves were checked as they were gathered.
        if (strDigits.size() % 2) return Refuse(pstrError, "每个字节要写两位十六进制数字：位数是单数。");
        if (strDigits.size() / 2 > kMaxPatternBytes) return Refuse(pstrError, "最多可以查找 1024 个字节。");
        for (size_t i = 0; i < strDigits.size(); i += 2)
            m_strBytes += (char)(HexDigit(strDigits[i]) * 16 + HexDigit(strDigits[i + 1]));
        return true;
    }
    }
    // Each case above returns, so this is reached only with a kind that is none of the four.
    return Refuse(pstrError, "无法查找。");
}

bool CFindQuery::MatchesField(const std::string& strName, const std::string& strValue) const
{
    if (!m_strFieldName.empty()) {
        // The query's name was folded in Parse, so only the field's is folded here. The whole name
        // must be equal, unlike the value, where a part is enough.
        if (FoldedText(m_bNameIndexed ? strName : WithoutIndexes(strName)) != m_strFieldName) return false;
    }
    if (m_strValueFolded.empty()) return true;
    // Any part of the value, letters in either case.
    const std::string& v = strValue;
    const std::string& q = m_strValueFolded;
    if (q.size() > v.size()) return false;
    // The value is folded one character at a time while comparing, so no lower-case copy is made
    // for each field.
    for (size_t i = 0; i + q.size() <= v.size(); ++i) {
        size_t k = 0;
        while (k < q.size() && Folded(v[i + k]) == q[k]) ++k;
        if (k == q.size()) return true;
    }
    return false;
}

bool ParseOffsetText(const std::string& strText, int64_t* pnOffset)
{
    std::string str = Trimmed(strText);
    // "0x" with no digit after it is not taken as hex; it then fails as decimal at the x.
    const bool bHex = str.size() > 2 && str[0] == '0' && (str[1] == 'x' || str[1] == 'X');
    const size_t nFirst = bHex ? 2 : 0;
    if (str.size() <= nFirst) return false;
    uint64_t n = 0;
    for (size_t i = nFirst; i < str.size(); ++i) {
        int nDigit = bHex ? HexDigit(str[i]) : (str[i] >= '0' && str[i] <= '9' ? str[i] - '0' : -1);
        if (nDigit < 0) return false;
        const uint64_t nBase = bHex ? 16 : 10;
        // The test comes before the multiplication, so n can never pass INT64_MAX. With n at
        // 922337203685477580 a further digit 7 gives exactly INT64_MAX and is accepted, while for
        // 8 the limit drops to 922337203685477579 and the text is refused.
        if (n > ((uint64_t)INT64_MAX - (uint64_t)nDigit) / nBase) return false;
        n = n * nBase + (uint64_t)nDigit;
    }
    *pnOffset = (int64_t)n;
    // The output is written only on this path; after a refusal the caller's value is unchanged.
    return true;
}
