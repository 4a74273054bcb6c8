// SPDX-License-Identifier: Apache-2.0
// A temporary file with the given bytes, removed when the object goes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fixture {

class CTempFile {
public:
    explicit CTempFile(const std::string& strBytes)
    {
        char name[] = "/tmp/tessery-test-XXXXXX";
        int fd = mkstemp(name);
        m_strPath = name;
        if (fd >= 0) {
            if (!strBytes.empty()) (void)!write(fd, strBytes.data(), strBytes.size());
            close(fd);
        }
    }
    ~CTempFile() { std::remove(m_strPath.c_str()); }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    std::string m_strPath;
};

}  // namespace fixture
