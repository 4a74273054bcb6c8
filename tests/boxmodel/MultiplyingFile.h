// SPDX-License-Identifier: Apache-2.0
// A file built to multiply boxes under the viewer's own rules, which accept a
// box that runs past its parent: read as the rules once had it, its
// (3 * nLevels + 3) headers of 8 bytes gave about nLevels² / 2 boxes.
#pragma once
#include <string>

#include "tests/boxmodel/BoxBuilder.h"

namespace fixture {

// In units of one 8-byte header, with E = 3 * nLevels + 2:
// - a nest A0 > A1 > ... of nLevels + 1 boxes, Ak at k and ending at E - k,
//   so each ends one unit before its parent;
// - boxes of one unit filling the innermost A;
// - at E - k - 1, where A(k+1) ends, a box Bk (k + 2 units) that runs past
//   Ak to the end of the file, inside B(k+1): every level Ak came back to
//   the nest of B boxes and listed it once more;
// - one box of one unit at E, the last.
inline std::string MakeMultiplyingFile(int nLevels)
{
    const int nEnd = 3 * nLevels + 2;
    std::string strBytes;
    strBytes.reserve((size_t)(nEnd + 1) * 8);
    auto unit = [&](int nUnits) { strBytes += Header((uint32_t)nUnits * 8, "free"); };
    for (int k = 0; k <= nLevels; ++k) unit(nEnd - 2 * k);
    for (int u = nLevels + 1; u < nEnd - nLevels; ++u) unit(1);
    for (int k = nLevels - 1; k >= 0; --k) unit(k + 2);
    unit(1);
    return strBytes;
}

}  // namespace fixture
