// SPDX-License-Identifier: Apache-2.0
// libFuzzer target of the box details: the input's first 8 bytes are the
// parent type and the track handler, the rest one box read by its type's
// decoder. The rest is also scanned as a file and every node of the tree
// decoded. Any read outside the box or the file traps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/BoxWalk.h"
#include "tests/fields/GuardedReader.h"
#include "boxmodel/MemoryByteSource.h"

namespace {

void DecodeGuarded(const std::string& strFile, const FIELD_BOX& box)
{
    int64_t nEnd = box.nOffset + box.nSize;
    CGuardedReader reader(strFile, box.nOffset, nEnd < (int64_t)strFile.size() ? nEnd : (int64_t)strFile.size());
    FIELD_RESULT r = DecodeBoxFields(&reader, box);
    if (reader.HasStrayed()) __builtin_trap();
    for (const BOX_FIELD& f : r.arrFields)
        if (f.bMissing && r.strStop.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 8) return 0;
    std::string strBox((const char*)pData + 8, nSize - 8);
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    std::memcpy(box.parent, pData, 4);
    std::memcpy(box.handler, pData + 4, 4);
    if (strBox.size() >= 8) std::memcpy(box.type, strBox.data() + 4, 4);
    box.nOffset = 0;
    box.nSize = (int64_t)strBox.size();
    box.nHeaderSize = 8;
    DecodeGuarded(strBox, box);

    CMemoryByteSource source(strBox);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
    ForEachBox(scan.pTree->GetRoot(), [&](const CBox* p, int nDepth) {
        if (nDepth > 0) DecodeGuarded(strBox, MakeFieldBox(p, &source));
    });
    return 0;
}
