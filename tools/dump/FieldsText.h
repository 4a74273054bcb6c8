// SPDX-License-Identifier: Apache-2.0
// Texts of the values that the payload parsers keep, for the dump tool.
#pragma once
#include <string>

class CBox;
class CSampleInfo;

// The values the box's class keeps: "version 1 flags 0x00000f" for a full box,
// "data_reference_index 1 sample_rate 8000" for an audio sample entry, empty
// for a box whose class keeps nothing (or null).
std::string DescribeBoxFields(const CBox* pBox);

// The sample-table record, one line per group with the first few entries of
// each table; "no sample table record" for null.
std::string DescribeSampleInfo(const CSampleInfo* pInfo);
