// SPDX-License-Identifier: Apache-2.0
// The box details in the dump tool's outputs: a line per field under a box's
// line in the tree, or a JSON array of fields.
#pragma once
#include <string>

#include "boxmodel/fields/FieldTypes.h"

// "    major_brand: 3gp4", "    duration: (missing)", then "    stopped at ..."
// when the decoder stopped; each line indented by nIndent spaces.
void AppendDetailLines(std::string& strOut, const FIELD_RESULT& result, size_t nIndent);
// [{"name":...,"value":...,"offset":N,"size":N}, ...], "number":N after the
// value that is a number, a missing field with "missing":true and no value;
// then ,"stopped":"..." when the decoder stopped.
void AppendDetailsJson(std::string& strOut, const FIELD_RESULT& result);
