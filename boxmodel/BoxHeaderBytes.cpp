// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxHeaderBytes.h"

// Judges raw bytes as a possible box start; the meta test reads a big-endian size, then gives the
// four bytes after it to the type test.
bool LooksLikeBoxType(const unsigned char* b)
{
    for (int i = 0; i < 4; ++i)
        if (b[i] < 0x20 || b[i] > 0x7E) return b[i] == 0xA9 && i == 0;
    return true;
}

bool IsQuickTimeMeta(const unsigned char* b, uint32_t nRead, int64_t nRoom)
{
    if (nRead < 8) return false;
    uint32_t nSize = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
    return nSize >= 8 && nSize <= nRoom && LooksLikeBoxType(b + 4);
}
