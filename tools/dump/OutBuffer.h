// SPDX-License-Identifier: Apache-2.0
// COutBuffer: collects output and writes it in large blocks; numbers are
// written with to_chars, never through printf.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

class COutBuffer {
public:
    explicit COutBuffer(std::FILE* pOut) : m_pOut(pOut) { m_str.reserve(4096); }
    ~COutBuffer() { Flush(); }
    COutBuffer(const COutBuffer&) = delete;
    COutBuffer& operator=(const COutBuffer&) = delete;

    std::string& Text() { return m_str; }
    void Number(int64_t n)
    {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        m_str.append(buf, r.ptr);
    }
    // The end of one record: a full block goes out.
    void Done()
    {
        if (m_str.size() >= kBlock) Flush();
    }
    void Flush()
    {
        if (!m_str.empty()) std::fwrite(m_str.data(), 1, m_str.size(), m_pOut);
        m_str.clear();
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    std::FILE* m_pOut;
    std::string m_str;
};
