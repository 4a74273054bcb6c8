// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DetailsText.h"

#include <charconv>

#include "tools/dump/TypeText.h"

namespace {
// Turns decoded fields into indented lines or a JSON array, both appended to the caller's string,
// with the decoder's stop text last when there is one.
void AppendNumber(std::string& s, int64_t n)
{
    // The longest value, -9223372036854775808, has 20 characters, so the buffer always suffices.
    // No zero is needed, as append takes the range up to ptr.
    char buf[24];
    s.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}
}  // namespace

void AppendDetailLines(std::string& strOut, const FIELD_RESULT& result, size_t nIndent)
{
    for (const BOX_FIELD& f : result.arrFields) {
        strOut.append(nIndent, ' ');
        strOut += f.strName;
        strOut += ": ";
        strOut += f.bMissing ? "(missing)" : f.strValue;
        strOut += '\n';
    }
    if (!result.strStop.empty()) {
        strOut.append(nIndent, ' ');
        strOut += result.strStop;
        strOut += '\n';
    }
}

void AppendDetailsJson(std::string& strOut, const FIELD_RESULT& result)
{
    strOut += '[';
    bool bFirst = true;
    for (const BOX_FIELD& f : result.arrFields) {
        if (!bFirst) strOut += ',';
        bFirst = false;
        strOut += "{\"name\":";
        AppendJsonString(strOut, f.strName);
        if (f.bMissing) {
            strOut += ",\"missing\":true";
        } else {
            strOut += ",\"value\":";
            AppendJsonString(strOut, f.strValue);
            // Goes in without quotes, so strNumber has to be a valid JSON number.
            if (!f.strNumber.empty()) {
                strOut += ",\"number\":";
                strOut += f.strNumber;
            }
        }
        strOut += ",\"offset\":";
        AppendNumber(strOut, f.nOffset);
        strOut += ",\"size\":";
        AppendNumber(strOut, f.nSize);
        strOut += '}';
    }
    strOut += ']';
    // Comes after the closing bracket as a key beside the array, so the caller must be writing
    // inside an object.
    if (!result.strStop.empty()) {
        strOut += ",\"stopped\":";
        AppendJsonString(strOut, result.strStop);
    }
}
