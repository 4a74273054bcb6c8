// SPDX-License-Identifier: Apache-2.0
// Why a box's decoder stopped, as a message and what it names, so that each
// reader gets it in its language: the dump tool in English, the viewer in
// Chinese. One message, two texts.
#pragma once
#include <cstdint>
#include <string>

enum class EFieldStop {
    None,
    FieldPastFile,             // strName runs past the end of the file
    FieldPastBox,              // strName runs past the box
    DescriptorPastContainer,   // strName's length nFirst runs past its container
    VersionUnknown,            // version nFirst
    FieldSizeUnknown,          // field_size nFirst
    GroupingSizeUnknown,       // grouping type strName
    EntryPastFile,             // entry nFirst of nSecond
    EntryPastBox,
    NoIvSize,
    IvSizeMismatch,            // the entries do not fill the box with IVs of nFirst bytes
    FieldWidthUnknown,         // strName's size of nFirst bytes
    ItemIdWidthUnknown,        // the item IDs fill the box at neither width
};

struct FIELD_STOP {
    EFieldStop eWhy = EFieldStop::None;
    std::string strName;   // the field, the descriptor or the grouping type named
    uint64_t nFirst = 0;
    uint64_t nSecond = 0;
};

enum class ETextLanguage { English, Chinese };

// "stopped at offset 120: entry 3 of 10 runs past the box", or in Chinese
// "在偏移 120 处中止：第 3 个条目（共 10 个）超出节点"; empty for None.
std::string FormatFieldStop(const FIELD_STOP& stop, int64_t nOffset, ETextLanguage eLanguage);
