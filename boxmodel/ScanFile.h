// SPDX-License-Identifier: Apache-2.0
// ScanFile and StreamFile: the one way a file is scanned. They pick the rule
// set (the viewer's own, CBoxParser, or the standard's, CStandardScan), scan
// the whole file, and check what can go wrong on the way: a file too long for
// the rules, a read that failed, a file that changed while it was read, the
// user's stop, memory running out. What failed comes back with the numbers a
// message needs; each caller says it in its own words.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "boxmodel/BoxTree.h"
#include "boxmodel/SampleInfo.h"

class CByteSource;
class CReaderByteSource;
class CScanProgress;
class CScanSink;

// Why a scan gave no tree.
enum class EScanFailure : uint8_t {
    None,
    CannotRead,         // a read failed on the file itself (strReadError)
    TooLarge,           // longer (nLength) than the rules take (nLimit)
    ChangedWhileRead,   // its length went from nLength to nLengthNow
    Cancelled,          // the progress sink said stop
    OutOfMemory,
};

struct SCAN_RESULT {
    EScanFailure eFailure = EScanFailure::None;
    std::unique_ptr<CBoxTree> pTree;            // the tree; null when the scan failed
    std::unique_ptr<CSampleInfo> pSampleInfo;   // the own rules' sample-table record, if one was made
    // Notes beside a good tree, of the own rules. A sample table could not be
    // allocated and was left out, its count kept; the tree is whole.
    bool bTableLeftOut = false;
    // Boxes that ran past their parent, whose children were looked for only up
    // to the parent's end where that left a box out, and the first one's
    // offset (CBoxParser::GetCutLevels).
    int64_t nCutLevels = 0;
    int64_t nFirstCutOffset = -1;
    int64_t nLength = 0;       // the file's length when the scan began (or when it was opened)
    int64_t nLengthNow = -1;   // ChangedWhileRead: its length after the scan
    int64_t nLimit = 0;        // TooLarge: the longest file the rules take
    std::string strReadError;  // CannotRead: what the file said

    bool Succeeded() const { return eFailure == EScanFailure::None; }
};

// What a caller that opened the file itself may add (the document does).
struct SCAN_OPTIONS {
    // The own rules read through it: a byte source over the same data (the
    // document is its load's byte source).
    CByteSource* pOwnSource = nullptr;
    // The file's length when the caller opened it, if that was before the
    // reader looked: a change since then counts too. -1: the reader's length.
    int64_t nOpenedLength = -1;
};

// The longest file a rule set scans: the own rules read 32-bit positions.
int64_t GetLengthLimit(EScanRules eRules);

// Scans the whole of source (open; its read position does not matter) under
// eRules into a tree. With pProgress, the scan reports how far it has got and
// may be stopped. Errors that the source throws are not caught.
SCAN_RESULT ScanFile(CReaderByteSource& source, EScanRules eRules, CScanProgress* pProgress = nullptr,
                     const SCAN_OPTIONS& options = SCAN_OPTIONS());

// The same scan, streamed: each box is reported to sink when the scan reaches
// it and when its children are done, then forgotten (ScanWalk.h), so memory
// follows the depth of the file, not its boxes. The root is reported first
// and last (depth 0). The result's tree holds the root alone, with its child
// count and the box count. The same checks; a failure found after the scan
// (a read error, a change) comes when the sink has heard every box.
SCAN_RESULT StreamFile(CReaderByteSource& source, EScanRules eRules, CScanSink& sink,
                       CScanProgress* pProgress = nullptr);
