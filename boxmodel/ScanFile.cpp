// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/ScanFile.h"

#include <climits>
#include <new>

#include "boxmodel/BoxParser.h"
#include "boxmodel/ReaderByteSource.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/StandardScan.h"

namespace {

// Runs one scan from length check to result, for both the tree-building and the streaming entry
// point, which differ only in whether a sink is passed. The length is checked before anything is
// parsed, then the chosen rule set builds the tree, then read errors and a changed length are
// looked for. The first failure found is the one reported, and it empties the result of its tree
// and record.
SCAN_RESULT Run(CReaderByteSource& source, EScanRules eRules, CScanSink* pSink, CScanProgress* pProgress,
                const SCAN_OPTIONS& options)
{
    SCAN_RESULT r;
    r.nLength = options.nOpenedLength >= 0 ? options.nOpenedLength : source.GetSize();
    r.nLimit = GetLengthLimit(eRules);
    if (source.GetSize() > r.nLimit) {
        r.eFailure = EScanFailure::TooLarge;
        // The size just compared with the limit replaces the length at opening, so that a message
        // shows the number that was refused.
        r.nLength = source.GetSize();
        return r;
    }
    try {
        if (eRules == EScanRules::Standard) {
            CStandardScan scan(&source);
            scan.SetProgress(pProgress);
            r.pTree = scan.BuildTree(pSink);
        } else {
            CBoxParser parser(options.pOwnSource ? options.pOwnSource : &source);
            parser.SetProgress(pProgress);
            r.pTree = parser.BuildTree(pSink);
            r.pSampleInfo = parser.TakeSampleInfo();
            r.nCutLevels = parser.GetCutLevels();
            r.nFirstCutOffset = parser.GetFirstCutOffset();
        }
    } catch (const CScanCancelled&) {
        r.eFailure = EScanFailure::Cancelled;
    } catch (const std::bad_alloc&) {
        r.eFailure = EScanFailure::OutOfMemory;
    }
    // Tested before the length, so a failed read is not reported as a changed file.
    if (r.eFailure == EScanFailure::None && source.HasReadError()) {
        r.eFailure = EScanFailure::CannotRead;
        r.strReadError = source.GetReadError();
    }
    // A file written to while it was read gave a tree of neither version:
    // its length now is compared with its length when it was opened.
    if (r.eFailure == EScanFailure::None) {
        r.nLengthNow = source.GetLengthNow();
        // A negative length skips the comparison; 1000 bytes at opening and 1200 now count as a
        // change.
        if (r.nLengthNow >= 0 && r.nLengthNow != r.nLength) r.eFailure = EScanFailure::ChangedWhileRead;
    }
    if (r.eFailure != EScanFailure::None) {
        r.pTree.reset();
        r.pSampleInfo.reset();
        r.nCutLevels = 0;
        r.nFirstCutOffset = -1;
        return r;
    }
    r.bTableLeftOut = r.pSampleInfo && r.pSampleInfo->HasDroppedTable();
    return r;
}

}  // namespace

int64_t GetLengthLimit(EScanRules eRules)
{
    // The test against this limit is strict, so a file of exactly INT32_MAX bytes is still
    // scanned.
    return eRules == EScanRules::Standard ? INT64_MAX : INT32_MAX;
}

SCAN_RESULT ScanFile(CReaderByteSource& source, EScanRules eRules, CScanProgress* pProgress,
                     const SCAN_OPTIONS& options)
{
    return Run(source, eRules, nullptr, pProgress, options);
}

SCAN_RESULT StreamFile(CReaderByteSource& source, EScanRules eRules, CScanSink& sink, CScanProgress* pProgress)
{
    return Run(source, eRules, &sink, pProgress, SCAN_OPTIONS());
}
