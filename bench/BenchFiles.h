// Large fixture files for the benchmarks, written once to /tmp.
#pragma once
#include <cstdio>
#include <string>
#include <unistd.h>

#include "BoxBuilder.h"

namespace bench {

// 1,000,000 eight-byte boxes inside one container.
inline std::string MakeFlatFile(int nBoxes)
{
    std::string inner;
    inner.reserve((size_t)nBoxes * 8);
    for (int i = 0; i < nBoxes; ++i) inner += fixture::Box("free");
    // A trailing box: a container as long as the whole file would not be listed.
    return fixture::Box("moov", inner) + fixture::Box("free");
}

// Boxes nested nDepth deep, each the only child of the one before.
inline std::string MakeDeepFile(int nDepth)
{
    std::string bytes;
    bytes.reserve((size_t)nDepth * 8 + 8);
    for (int i = 0; i < nDepth; ++i) bytes += fixture::Header((uint32_t)((nDepth - i) * 8), "nest");
    return bytes + fixture::Zeros(8);
}

inline std::string WriteTempFile(const std::string& strName, const std::string& strBytes)
{
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-" + strName;
    if (FILE* f = std::fopen(strPath.c_str(), "wb")) {
        std::fwrite(strBytes.data(), 1, strBytes.size(), f);
        std::fclose(f);
    }
    return strPath;
}

}  // namespace bench
