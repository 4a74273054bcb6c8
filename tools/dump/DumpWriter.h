// SPDX-License-Identifier: Apache-2.0
// Writers of the plain modes: the indented tree, TSV and JSON. Each is a sink
// of a streamed scan (ScanWalk.h): it writes a box as the scan reaches it and
// keeps only what lies on the path to it, formatting into one buffer that is
// written in large blocks.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "boxmodel/BoxPath.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/ScanWalk.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "tools/dump/DumpDamage.h"
#include "tools/dump/OutBuffer.h"

class CBox;
class CByteReader;
struct SCAN_RESULT;

struct DUMP_STYLE {
    // A scan of the standard rules: damage marked in a last TSV column.
    bool bStandard = false;
    // The box details: under each line of the indented tree (after the
    // values its box's class keeps), or a "fields" array of each JSON object;
    // read through pReader.
    bool bFields = false;
    CByteReader* pReader = nullptr;
    // The box written with what lies below it; null for the whole tree.
    const CBoxPathQuery* pPath = nullptr;
    // The file as its output names it: a heading above the tree (an empty
    // line before it but for the first file), a first TSV column; always in a
    // JSON line.
    std::string strName;
    bool bWithName = false;
    bool bFirstFile = true;
    int64_t nFileLength = 0;
};

// The tree, TSV, one JSON document, or a JSON object a line for each file.
enum class EDumpForm { Tree, Tsv, Json, JsonLines };

class CDumpWriter : public CScanSink {
public:
    static std::unique_ptr<CDumpWriter> Make(EDumpForm eForm, std::FILE* pOut, const DUMP_STYLE& style);
    virtual ~CDumpWriter() = default;
    CDumpWriter(const CDumpWriter&) = delete;
    CDumpWriter& operator=(const CDumpWriter&) = delete;

    void OnEnterBox(const CBox* pBox, int nDepth, int32_t nIndex) final;
    void OnLeaveBox(const CBox* pBox, int nDepth) final;

    // Whether the scan passed the box to write.
    bool FoundBox() const { return m_bFound; }
    // Why the file is damaged, once scanned; empty when it is sound.
    std::string GetDamage(const SCAN_RESULT& scan) const { return m_damage.Describe(scan); }
    // After the scan: what follows the boxes (the tree's count of boxes and,
    // with the details, the sample-table record; a JSON line's damage and
    // error), all written out. With an error (the scan failed, the box was
    // not found) the tree and TSV add nothing; a JSON line tells it.
    void Finish(const SCAN_RESULT& scan, int nErrorStatus = 0, const std::string& strError = std::string());

protected:
    CDumpWriter(std::FILE* pOut, const DUMP_STYLE& style);

    // A box of the part written, at nDepth below its first box (0), child
    // nIndex of its parent; then, its children done, its end.
    virtual void WriteBox(const CBox* pBox, int nDepth, int32_t nIndex) = 0;
    virtual void WriteEnd(const CBox* /*pBox*/, int /*nDepth*/) {}
    virtual void WriteTail(const SCAN_RESULT& /*scan*/, int /*nErrorStatus*/, const std::string& /*strError*/) {}

    // The details of the box being written, as JSON or as lines indented by
    // nIndent. A box whose details need its track's handler before the scan
    // has reached it waits for it, and so does everything written after it.
    void AppendDetails(bool bJson, size_t nIndent);
    // The end of a record: a full buffer goes out (unless output waits).
    void Done();

    COutBuffer m_out;
    const DUMP_STYLE m_style;
    // With m_bPaths, the full path text of the box being written (the scan's
    // every box is entered in it).
    bool m_bPaths = false;
    CBoxPathText m_path;

private:
    struct HELD {
        std::string strBefore;   // what was written before the details
        FIELD_BOX box;
        std::shared_ptr<const TRACK_HANDLER> pTrack;
        bool bJson;
        size_t nIndent;
    };
    void FormatDetails(const FIELD_BOX& box, bool bJson, size_t nIndent);
    // Writes what waits once the handler it waits for is known (bAll: now).
    void ReleaseHeld(bool bAll = false);

    CBoxPathQuery m_whole;   // the empty path: the root
    CBoxPathQuery::CStreamMatch m_match;
    bool m_bFound = false;
    bool m_bDone = false;
    int m_nTopDepth = 0;
    CDamageFinder m_damage;
    CFieldBoxTrail m_trail;
    FIELD_BOX m_box;   // of the box being written
    std::shared_ptr<const TRACK_HANDLER> m_pTrack;
    std::vector<HELD> m_vecHeld;
};
