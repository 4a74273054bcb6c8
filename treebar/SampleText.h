// SPDX-License-Identifier: Apache-2.0
// The texts the samples bar and the details bar show of a sample: the list's
// columns, a time in seconds, a track's name in the chooser, a table entry a
// sample came from.
#pragma once
#include <cstdint>

#include "boxmodel/samples/SampleTypes.h"
#include "boxmodel/samples/TrackSamples.h"
#include "framework/String.h"

// The samples list's columns, in order.
enum ESampleColumn : int {
    kSampleNumber,
    kSampleDecodeTime,
    kSampleCompositionTime,
    kSampleDuration,
    kSampleSize,
    kSampleOffset,
    kSampleSync,
    kSampleSeconds,
    kSampleSource,
    kSampleColumns
};

CString SampleColumnTitle(int nColumn);
CString SampleCellText(const SAMPLE& sample, int nColumn, uint32_t nTimescale);
// nTime of a timescale in seconds, to the millisecond ("12.345"); "—" without a timescale.
CString SecondsText(int64_t nTime, uint32_t nTimescale);
// "轨道 2（soun，75 个样本）".
CString TrackChoiceText(const TRACK_INFO& info, uint64_t nSamples);
// Four type bytes as the tree shows a type (boxmodel/TypeText.h).
CString TypeBytesText(const char* type);
// "stsz 条目[11]", "tfhd default_sample_size".
CString SampleSourceName(const SAMPLE_SOURCE& source);
