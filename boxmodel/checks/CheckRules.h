// SPDX-License-Identifier: Apache-2.0
// The rule catalogue of the checks: what each check is called, the clause of
// the standard it comes from, how bad a finding is, and what it says. One row
// per rule (CheckRules.cpp); the checks themselves are in the other files here.
#pragma once
#include <cstddef>
#include <cstdint>

// error: the file breaks the standard; warning: allowed, but likely to cause
// trouble; info: worth knowing.
enum class ESeverity : uint8_t { Error, Warning, Info };

enum class ECheck : uint8_t {
    // Structure.
    SmallerThanHeader,
    PastParent,
    SizeZeroInside,
    FileTypeMissing,
    FileTypeNotFirst,
    MovieMissing,
    RequiredMissing,
    TooMany,
    Misplaced,
    MisplacedMaybe,
    VersionUnknown,
    VersionUnknownMaybe,
    // Tables against each other.
    TimesCount,
    CompositionCount,
    ChunkFirst,
    ChunkOrder,
    ChunkPastCount,
    DescriptionIndex,
    SyncOrder,
    SyncPastCount,
    EntriesPastBox,
    ChunkPastFile,
    ChunkOutsideData,
    ChunksShort,
    MovieTimescaleZero,
    MediaTimescaleZero,
    TrackIdZero,
    TrackIdTwice,
    TrackIdNotBelowNext,
    EditPastMedia,
    // Fragments.
    FragmentTrackUnknown,
    FragmentTrackNoExtends,
    ExtendsMissing,
    SequenceOrder,
    DecodeTimeJump,
    DecodeTimeBack,
    RunOutsideData,
    SegmentIndexSize,
    RandomAccessOffsetMissing,
    // Playback hints.
    NotFastStart,
    NoSyncAtStart,
    DataUnused,
    // Not a rule: findings past the number listed of one rule.
    Unlisted,
};

struct CHECK_RULE {
    ECheck eCheck;
    const char* pszId;        // "table.stts-count": the rule's name in English
    const char* pszClause;    // "ISO/IEC 14496-12 8.6.1.2"
    ESeverity eSeverity;
    const char* pszMessage;   // in Chinese, for the viewer
    const char* pszEnglish;   // the same in English, for the dump tool
};

struct CHECK_RULES {
    const CHECK_RULE* pBegin;
    const CHECK_RULE* pEnd;
    const CHECK_RULE* begin() const { return pBegin; }
    const CHECK_RULE* end() const { return pEnd; }
    size_t size() const { return (size_t)(pEnd - pBegin); }
};
CHECK_RULES GetCheckRules();
const CHECK_RULE& GetCheckRule(ECheck eCheck);
// "error", "warning", "info".
const char* SeverityName(ESeverity eSeverity);
