// SPDX-License-Identifier: Apache-2.0
// COutBuffer: collects output and writes it in large blocks; numbers are
// written with to_chars, never through printf. A writer of millions of short
// lines formats each in place (Room, then Commit).
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class COutBuffer {
public:
    explicit COutBuffer(std::FILE* pOut) : m_pOut(pOut), m_vec(2 * kBlock) {}
    ~COutBuffer() { Flush(); }
    COutBuffer(const COutBuffer&) = delete;
    COutBuffer& operator=(const COutBuffer&) = delete;

    // Room for nBytes more at the end: written there, then committed up to
    // where the writing ended.
    char* Room(size_t nBytes)
    {
        if (m_vec.size() - m_nUsed < nBytes) m_vec.resize(2 * (m_nUsed + nBytes));
        return m_vec.data() + m_nUsed;
    }
    void Commit(const char* pEnd) { m_nUsed = (size_t)(pEnd - m_vec.data()); }

    void Append(const char* p, size_t n)
    {
        std::memcpy(Room(n), p, n);
        m_nUsed += n;
    }
    void Append(std::string_view s) { Append(s.data(), s.size()); }
    void Append(char c) { *Room(1) = c, ++m_nUsed; }
    void Number(int64_t n)
    {
        char* p = Room(24);
        Commit(std::to_chars(p, p + 24, n).ptr);
    }
    void Unsigned(uint64_t n)
    {
        char* p = Room(24);
        Commit(std::to_chars(p, p + 24, n).ptr);
    }

    // What is collected and not yet written.
    std::string_view Text() const { return std::string_view(m_vec.data(), m_nUsed); }
    void Clear() { m_nUsed = 0; }

    // The end of one record: a full block goes out.
    void Done()
    {
        if (m_nUsed >= kBlock) Flush();
    }
    void Flush()
    {
        if (m_nUsed) std::fwrite(m_vec.data(), 1, m_nUsed, m_pOut);
        m_nUsed = 0;
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    std::FILE* m_pOut;
    std::vector<char> m_vec;
    size_t m_nUsed = 0;
};
