// SPDX-License-Identifier: Apache-2.0
// CStandardScan: a scan that follows the standard (ISO/IEC 14496-12 and the
// formats built on it) instead of the viewer's own rules: 64-bit sizes, size 0
// to the end of the parent, extended types, children only where the format
// has them (BoxCatalogue.h), damage listed as declared and marked. It
// reads only box headers and the few fields that say where children begin,
// through a CByteReader, so files of any size scan in time that follows their
// boxes, not their bytes.
#pragma once
#include <cstdint>
#include <memory>

class CBoxTree;
class CByteReader;
class CScanProgress;
class CScanSink;

class CStandardScan {
public:
    explicit CStandardScan(CByteReader* pReader) : m_pReader(pReader) {}

    // A new tree of the whole file (its root typed "root"); the caller owns
    // it. With pSink the boxes are reported to it as the scan reaches them
    // and forgotten (ScanWalk.h): the tree keeps its root alone.
    std::unique_ptr<CBoxTree> BuildTree(CScanSink* pSink = nullptr);
    int64_t GetBoxCount() const { return m_nBoxCount; }
    // Where the scan reports how far it has got (ScanProgress.h); borrowed.
    void SetProgress(CScanProgress* pProgress) { m_pProgress = pProgress; }

private:
    CByteReader* m_pReader;
    int64_t m_nBoxCount = 0;
    CScanProgress* m_pProgress = nullptr;
};
