// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxPath.h"

#include <charconv>

// Builds the step in a stack buffer whose 16 bytes fit any int32_t index.
void AppendChildPath(std::string& strPath, int32_t nIndex)
{
    char buf[16];
    buf[0] = '/';
    auto r = std::to_chars(buf + 1, buf + sizeof buf, nIndex);
    strPath.append(buf, (size_t)(r.ptr - buf));
}
