// SPDX-License-Identifier: Apache-2.0
// A sparse file just under 2 GiB whose stco claims entries to its end (2 GB
// of table), and a limit on this process's memory that leaves it 600 MB more
// than it uses now: together, a table too large to keep.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/TempFile.h"

namespace fixture {

class CHugeTableFile : public CTempFile {
public:
    static constexpr int64_t kLength = INT32_MAX;
    static constexpr uint32_t kEntries = (uint32_t)((kLength - 64) / 4);

    CHugeTableFile() : CTempFile("")
    {
        std::string strBytes = Box("moov", Box("trak")) + U32((uint32_t)(kLength - 16)) + "stco" + U32(0) + U32(kEntries);
        if (FILE* f = std::fopen(m_strPath.c_str(), "wb")) {
            m_bMade = std::fwrite(strBytes.data(), 1, strBytes.size(), f) == strBytes.size();
            m_bMade = (std::fclose(f) == 0) && m_bMade;
        }
        m_bMade = m_bMade && truncate(m_strPath.c_str(), kLength) == 0;
    }
    bool m_bMade = false;
};

// While it lives, the address space is limited to what the process has now
// and 600 MB more.
class CMemoryLimit {
public:
    CMemoryLimit()
    {
        long nPages = 0;
        if (FILE* s = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(s, "%ld", &nPages) != 1) nPages = 0;
            std::fclose(s);
        }
        if (nPages <= 0 || getrlimit(RLIMIT_AS, &m_old) != 0) return;
        rlimit limited = m_old;
        limited.rlim_cur = (rlim_t)nPages * (rlim_t)sysconf(_SC_PAGESIZE) + ((rlim_t)600 << 20);
        if (m_old.rlim_max != RLIM_INFINITY && limited.rlim_cur > m_old.rlim_max) limited.rlim_cur = m_old.rlim_max;
        m_bSet = setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~CMemoryLimit() { Lift(); }
    // The old limit back, before the checks that need memory of their own.
    bool Lift()
    {
        if (!m_bSet) return false;
        m_bSet = false;
        return setrlimit(RLIMIT_AS, &m_old) == 0;
    }
    bool m_bSet = false;

private:
    rlimit m_old{};
};

}  // namespace fixture
