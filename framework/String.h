// SPDX-License-Identifier: Apache-2.0
// CString: the program's text type, UTF-8 bytes in a std::string.
// Texts that are measured in code-page 936 bytes are converted where they are
// measured (ToCodePage936 / FromCodePage936). There is no implicit conversion
// to const char* (GetString) and none from it (construct explicitly), and no
// cut by a byte count, which would split characters.
#pragma once
#include <string>
#include "framework/WinTypes.h"

class CString {
public:
    CString() = default;
    explicit CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(const char* p, int nLength) : m_str(p, nLength > 0 ? (size_t)nLength : 0) {}
    CString(const std::string& str) : m_str(str) {}
    CString(std::string&& str) : m_str(std::move(str)) {}

    int GetLength() const { return (int)m_str.size(); }   // in bytes of UTF-8
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    // The text from byte nFirst on. nFirst must begin a character, as the byte
    // after an ASCII separator does; counts of characters or of code-page 936
    // bytes are no offsets here (see ToCodePage936).
    CString Mid(int nFirst) const;

    void Format(const char* pszFormat, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Loads string nID from the application's string table; FALSE (and empty) if it has none.
    BOOL LoadString(UINT nID);

    CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::string m_str;
};

// Field nSub of a text whose fields are separated by chSep; FALSE when there is no such field.
BOOL AfxExtractSubString(CString& rString, const char* pszFullString, int nSub, char chSep = '\n');

// Code-page 936 (GBK) bytes to UTF-8. Bytes that form no character of the code page
// (and control bytes) are shown as U+FFFD so every byte sequence can be displayed.
CString FromCodePage936(const char* pBytes, int nLength = -1);
// UTF-8 to code-page 936 bytes; characters outside the code page become '?'.
std::string ToCodePage936(const CString& str);
