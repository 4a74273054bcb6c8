// SPDX-License-Identifier: Apache-2.0
// CBoxParser: the scan of one load under the viewer's own rules. Turns the
// bytes behind a CByteSource into a tree of CBox nodes, depth first in file
// order: every box's children are looked for right after what its class's
// Parse reads, up to its end.
#pragma once
#include <cstdint>
#include <memory>

class CBox;
class CBoxArena;
class CBoxTree;
class CByteSource;
class CSampleInfo;
class CScanProgress;
class CScanSink;

class CBoxParser {
public:
    explicit CBoxParser(CByteSource* pSource);
    virtual ~CBoxParser();
    CBoxParser(const CBoxParser&) = delete;
    CBoxParser& operator=(const CBoxParser&) = delete;

    // A new tree of the whole file, its root typed "root"; the caller owns
    // it. Called once per parser. With pSink the boxes are reported to it as
    // the scan reaches them and forgotten (ScanWalk.h): the tree keeps its
    // root alone, with its child count.
    std::unique_ptr<CBoxTree> BuildTree(CScanSink* pSink = nullptr);
    // Adds the boxes found from nStart up to the parent's end as its children,
    // each with its own children; they are made by the parent's tree.
    void ScanChildren(CBox* pParent, int32_t nStart);
    // The sample-table record of this scan, made on first request.
    CSampleInfo* GetSampleInfo();
    // A new node, made by the arena, of the class the box type table selects
    // for the type text.
    CBox* CreateBox(const char* pszType, CBoxArena& arena);

    // Hands the record over to the caller: null if none was made (no box
    // found); unlike GetSampleInfo it never makes one.
    std::unique_ptr<CSampleInfo> TakeSampleInfo();
    // Boxes added to the tree by this parser so far (the root not counted).
    int32_t GetBoxCount() const { return m_nBoxCount; }
    // Boxes that run past their parent, whose children were therefore
    // looked for only up to the parent's end, where that left a box out (0
    // for a file whose boxes nest), and the offset of the first. So each
    // header lies past the one listed before it: a file of N bytes gives at
    // most N boxes.
    int64_t GetCutLevels() const { return m_nCutLevels; }
    int64_t GetFirstCutOffset() const { return m_nFirstCut; }
    // Where the scans report how far they have got (ScanProgress.h); borrowed.
    void SetProgress(CScanProgress* pProgress) { m_pProgress = pProgress; }

private:
    class CRules;

    CByteSource* m_pSource;
    CSampleInfo* m_pSampleInfo = nullptr;
    int32_t m_nBoxCount = 0;
    CScanProgress* m_pProgress = nullptr;
    int64_t m_nCutLevels = 0;
    int64_t m_nFirstCut = -1;
};
