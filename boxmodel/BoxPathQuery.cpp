// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxPathQuery.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "boxmodel/Box.h"

namespace {

// Reads typed box paths into a list of steps, finds the box they name, and writes type paths in
// the same syntax. Parse fills m_arrSteps; Find follows the steps down a built tree, while
// CStreamMatch follows them as boxes are reported one by one. A type step counts only siblings
// with equal type bytes, and GetTypeIndex counts the same way, so the indexes FormatTypePath
// writes are the ones Find expects. CStreamMatch keeps a reference to the query, which must
// outlive it and not be parsed again during a match.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns false in every case, so a caller can report and fail in one statement; a null pstrError
// drops the reason.
bool Refuse(std::string* pstrError, const std::string& strWhy)
{
    if (pstrError) *pstrError = strWhy;
    return false;
}

// A decimal index at str[*pn]: digits only, no leading zero, at most INT32_MAX.
bool ReadIndex(const std::string& str, size_t* pn, int32_t* pnIndex, std::string* pstrError)
{
    // Works on a copy: *pn and *pnIndex change only on success, when *pn ends up just past the
    // last digit.
    size_t n = *pn;
    if (n >= str.size() || !IsDigit(str[n]))
        return Refuse(pstrError, "an index is decimal digits, with no sign or space");
    // A lone "0" passes; "01" does not.
    if (str[n] == '0' && n + 1 < str.size() && IsDigit(str[n + 1]))
        return Refuse(pstrError, "an index has no leading zero");
    int64_t nValue = 0;
    for (; n < str.size() && IsDigit(str[n]); ++n) {
        nValue = nValue * 10 + (str[n] - '0');
        // Tested after each digit, so nValue is at most 2147483647 before the next multiplication
        // and cannot overflow 64 bits.
        if (nValue > INT32_MAX) return Refuse(pstrError, "an index is at most 2147483647");
    }
    *pnIndex = (int32_t)nValue;
    *pn = n;
    return true;
}

}  // namespace

bool CBoxPathQuery::Parse(const std::string& strPath, std::string* pstrError)
{
    // Steps are gathered in a local list and stored only at the end. A refused path therefore
    // leaves the query empty, and an empty query names the root: callers must check the result
    // before using Find.
    m_arrSteps.clear();
    std::vector<STEP> arrSteps;
    size_t n = 0;
    const size_t nSize = strPath.size();
    if (nSize > 0 && strPath[0] == '/') {
        // Child indexes: "/" and an index, to the end.
        while (n < nSize) {
            ++n;   // the '/'
            if (n >= nSize || strPath[n] == '/') return Refuse(pstrError, "an index must follow each '/'");
            if (std::isalpha((unsigned char)strPath[n]))
                return Refuse(pstrError, "after '/' comes a decimal index (a path of types starts without '/', "
                                         "as moov/trak[1])");
            STEP step;
            if (!ReadIndex(strPath, &n, &step.nIndex, pstrError)) return false;
            // Past this test n is at the end or on a '/', which the next round skips.
            if (n < nSize && strPath[n] != '/')
                return Refuse(pstrError, "an index is decimal digits, with no sign or space");
            arrSteps.push_back(step);
        }
        m_arrSteps = std::move(arrSteps);
        return true;
    }
    // Types: "type" or "type[index]", apart by "/".
    while (n < nSize) {
        STEP step;
        step.bByType = true;
        bool bOnlyDigits = true;
        while (n < nSize && strPath[n] != '/' && strPath[n] != '[') {
            unsigned char c = (unsigned char)strPath[n];
            if (c == '\\') {
                if (n + 1 < nSize && strPath[n + 1] == '\\') {
                    step.strType += '\\';
                    n += 2;
                } else if (n + 3 < nSize && strPath[n + 1] == 'x' && HexValue(strPath[n + 2]) >= 0 &&
                           HexValue(strPath[n + 3]) >= 0) {
                    // Two hex digits make one byte: in \xa9nam, 10 * 16 + 9 gives 0xA9, and "nam"
                    // follows as plain characters.
                    step.strType += (char)(HexValue(strPath[n + 2]) * 16 + HexValue(strPath[n + 3]));
                    n += 4;
                } else {
                    return Refuse(pstrError, "in a type, '\\' begins \\\\ or \\xNN (two hex digits)");
                }
                // An escape marks the text as meant for a type, so \x31 is accepted where a bare 1
                // is refused below.
                bOnlyDigits = false;
                continue;
            }
            if (c == ']') return Refuse(pstrError, "a ']' with no '[' before it (\\x5d in a type)");
            if (c < 0x20 || c > 0x7E)
                return Refuse(pstrError, "a type byte outside printable ASCII is written \\xNN, as the dump tool "
                                         "writes it (\\xa9nam)");
            bOnlyDigits = bOnlyDigits && IsDigit((char)c);
            step.strType += (char)c;
            ++n;
        }
        if (step.strType.empty())
            return Refuse(pstrError, n < nSize && strPath[n] == '[' ? "a type must stand before '['"
                                                                    : "a type must stand before and after each '/'");
        // Counts decoded bytes, so \xa9nam has four.
        if (step.strType.size() > 4) return Refuse(pstrError, "a type has 1 to 4 bytes");
        // "1" meant as "/1" must not become a type that matches nothing (or something).
        if (bOnlyDigits)
            return Refuse(pstrError, "'" + step.strType +
                                         "' reads as an index: a path of indexes starts with '/' (as /1/0); "
                                         "a type of digits is written \\x31 and so on");
        if (n < nSize && strPath[n] == '[') {
            ++n;
            if (!ReadIndex(strPath, &n, &step.nIndex, pstrError)) return false;
            if (n >= nSize || strPath[n] != ']') return Refuse(pstrError, "an index in brackets ends with ']'");
            ++n;
            if (n < nSize && strPath[n] != '/') return Refuse(pstrError, "after ']' comes '/' or the end");
        }
        arrSteps.push_back(step);
        // Skips the '/' and refuses a path that ends with it: for "moov/", n goes from 4 to 5, the
        // size.
        if (n < nSize && ++n >= nSize) return Refuse(pstrError, "a type must stand before and after each '/'");
    }
    m_arrSteps = std::move(arrSteps);
    return true;
}

void AppendTypePathStep(std::string& strPath, const char* pType, size_t nBytes, int32_t nIndex)
{
    static const char kHex[] = "0123456789abcdef";
    if (!strPath.empty()) strPath += '/';
    bool bOnlyDigits = nBytes > 0;
    for (size_t i = 0; i < nBytes; ++i) bOnlyDigits = bOnlyDigits && IsDigit(pType[i]);
    // For a type of digits alone, escaping the first byte is enough for Parse to take it as a
    // type: "1234" becomes \x31234, and since Parse takes exactly two hex digits, it reads back as
    // "1234".
    for (size_t i = 0; i < nBytes; ++i) {
        unsigned char c = (unsigned char)pType[i];
        if (c == '\\') {
            strPath += "\\\\";
        } else if (c >= 0x20 && c <= 0x7E && c != '/' && c != '[' && c != ']' && !(bOnlyDigits && i == 0)) {
            strPath += (char)c;
        } else {
            strPath += "\\x";
            strPath += kHex[c >> 4];
            strPath += kHex[c & 15];
        }
    }
    if (nIndex != 0) {
        strPath += '[';
        strPath += std::to_string(nIndex);
        strPath += ']';
    }
}

int32_t GetTypeIndex(const CBox* pBox)
{
    const CBox* pParent = pBox ? pBox->GetParent() : nullptr;
    if (!pParent) return 0;
    int32_t n = 0;
    const size_t nBytes = (size_t)pBox->GetTypeLength();
    // Walks the siblings before pBox, so the cost grows with its position among them.
    for (const CBox* c = pParent->GetFirstChild(); c && c != pBox; c = c->GetNextSibling())
        if ((size_t)c->GetTypeLength() == nBytes && std::memcmp(c->GetTypeBytes(), pBox->GetTypeBytes(), nBytes) == 0)
            ++n;
    return n;
}

std::string FormatTypePath(const CBox* pBox)
{
    std::vector<const CBox*> chain;
    // Collects from the box upwards and stops before the root, which has no parent and adds no
    // step; the steps are then written in reverse.
    for (const CBox* p = pBox; p && p->GetParent(); p = p->GetParent()) chain.push_back(p);
    std::string strPath;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        AppendTypePathStep(strPath, (*it)->GetTypeBytes(), (size_t)(*it)->GetTypeLength(), GetTypeIndex(*it));
    return strPath;
}

const CBox* CBoxPathQuery::Find(const CBox* pRoot) const
{
    const CBox* pNode = pRoot;
    for (const STEP& step : m_arrSteps) {
        if (!pNode) return nullptr;
        int32_t nLeft = step.nIndex;
        const CBox* c = pNode->GetFirstChild();
        for (; c; c = c->GetNextSibling()) {
            if (step.bByType &&
                step.strType.compare(0, std::string::npos, c->GetTypeBytes(), (size_t)c->GetTypeLength()) != 0)
                continue;
            // Only candidates that passed the type test count down. For trak[1], the first trak
            // lowers nLeft from 1 to 0 and the second stops the loop; if the children run out, c
            // is null and so is the result.
            if (nLeft-- == 0) break;
        }
        pNode = c;
    }
    return pNode;
}

bool CBoxPathQuery::CStreamMatch::Enter(const CBox* pBox, int nDepth, int32_t nIndex)
{
    // Depth 0 resets the state, so one matcher can serve another scan.
    if (nDepth <= 0) {
        m_nMatched = 0;
        m_nOfType = 0;
        m_bOver = m_query.m_arrSteps.empty();
        return m_bOver;   // the empty path names the root
    }
    if (m_bOver) return false;
    // A box at or above the last one matched: that box is done, and the
    // path cannot name anything after it.
    if ((size_t)nDepth <= m_nMatched) {
        m_bOver = true;
        return false;
    }
    // Only direct children of the last matched box can be the next step; deeper boxes must not
    // disturb m_nOfType.
    if ((size_t)nDepth != m_nMatched + 1) return false;   // below a child that is no step
    const STEP& step = m_query.m_arrSteps[m_nMatched];
    bool bMatch;
    if (step.bByType) {
        if (step.strType.compare(0, std::string::npos, pBox->GetTypeBytes(), (size_t)pBox->GetTypeLength()) != 0)
            return false;
        // The count rises whether or not the box matches: for trak[1] the first trak compares 0,
        // the second 1.
        bMatch = m_nOfType++ == step.nIndex;
    } else {
        bMatch = nIndex == step.nIndex;
    }
    if (!bMatch) return false;
    ++m_nMatched;
    // The next step counts afresh among the children of the box just matched.
    m_nOfType = 0;
    m_bOver = m_nMatched == m_query.m_arrSteps.size();
    return m_bOver;
}
