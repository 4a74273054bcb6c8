// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/CheckOutput.h"

#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/fields/FieldText.h"
#include "tools/dump/OutBuffer.h"
#include "tools/dump/TypeText.h"

namespace {

// Column text: the bytes that would end a column or a line, and the
// backslash, as \xNN.
void AppendColumn(std::string& s, const std::string& str)
{
    static const char kHex[] = "0123456789abcdef";
    // Unsigned, so bytes of 0x80 and above, as in UTF-8 text, are not taken for negative values
    // below 0x20 and pass through unchanged.
    for (unsigned char c : str) {
        // A tab becomes \x09. The backslash becomes \x5c, so an \xNN in the output can be told
        // from the same characters in the message.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            s += "\\x";
            s += kHex[c >> 4];
            s += kHex[c & 15];
        } else {
            s += (char)c;
        }
    }
}

}  // namespace

void WriteCheck(std::FILE* pOut, const CHECK_RESULT& result, const CHECK_OUTPUT& output)
{
    COutBuffer out(pOut);
    CTypePathFormatter paths;
    // Built once with its tab and put before each row. It is empty when no name is wanted, so the
    // rows have as many columns as the header chosen below.
    std::string strFile = output.bWithName ? PrintableText(output.strName) + '\t' : std::string();
    if (output.bHeader) out.Append(output.bWithName ? "file\tseverity\trule\tpath\ttype\toffset\tmessage\n"
                                                    : "severity\trule\tpath\ttype\toffset\tmessage\n");
    std::string s;
    for (const BOX_PROBLEM& problem : result.arrProblems) {
        const CHECK_RULE& rule = RuleOf(problem);
        s = strFile;
        s += SeverityName(rule.eSeverity);
        s += '\t';
        s += rule.pszId;
        s += '\t';
        s += paths.Format(problem.pBox);   // escaped already
        s += '\t';
        AppendEscapedType(s, problem.pBox->GetTypeBytes(), (size_t)problem.pBox->GetTypeLength());
        s += '\t';
        s += std::to_string(problem.pBox->GetOffset64());
        s += '\t';
        // The message is free text and may quote bytes of the file, so it is escaped here; a raw
        // tab or newline would break the row.
        AppendColumn(s, DescribeProblem(problem, ETextLanguage::English));
        s += '\n';
        out.Append(s);
        out.Done();
    }
}

// The head opens the problems array, each problem adds one object, and the last Append closes
// both, with the single newline of the document.
void WriteCheckJson(std::FILE* pOut, const CHECK_RESULT& result, const CHECK_OUTPUT& output)
{
    COutBuffer out(pOut);
    CTypePathFormatter paths;
    std::string s = "{\"format\":1,";
    if (output.bWithName) {
        s += "\"file\":";
        AppendJsonString(s, PrintableText(output.strName));
        s += ',';
    }
    s += "\"errors\":" + std::to_string(result.nErrors) + ",\"warnings\":" + std::to_string(result.nWarnings) +
         ",\"infos\":" + std::to_string(result.nInfos) + ",\"problems\":[";
    out.Append(s);
    bool bFirst = true;
    for (const BOX_PROBLEM& problem : result.arrProblems) {
        const CHECK_RULE& rule = RuleOf(problem);
        // The comma goes before each object but the first, so no trailing comma can arise and a
        // result without problems gives an empty array.
        s = bFirst ? "" : ",";
        bFirst = false;
        s += "{\"severity\":\"";
        s += SeverityName(rule.eSeverity);
        s += "\",\"rule\":\"";
        s += rule.pszId;
        s += "\",\"clause\":";
        AppendJsonString(s, rule.pszClause);
        s += ",\"path\":";
        AppendJsonString(s, paths.Format(problem.pBox));
        s += ",\"index_path\":";
        AppendJsonString(s, paths.FormatIndexPath(problem.pBox));
        s += ",\"type\":";
        // Escaped twice on purpose: first to make the type bytes printable, as in the TSV, then by
        // JSON's rules, so a backslash from the first step is doubled.
        std::string strType;
        AppendEscapedType(strType, problem.pBox->GetTypeBytes(), (size_t)problem.pBox->GetTypeLength());
        AppendJsonString(s, strType);
        s += ",\"offset\":" + std::to_string(problem.pBox->GetOffset64());
        // A negative offset means the problem points at no field, and both keys are left out
        // together; 0 is a real offset and is written.
        if (problem.nFieldOffset >= 0)
            s += ",\"field_offset\":" + std::to_string(problem.nFieldOffset) +
                 ",\"field_size\":" + std::to_string(problem.nFieldSize);
        s += ",\"message\":";
        AppendJsonString(s, DescribeProblem(problem, ETextLanguage::English));
        s += ",\"message_zh\":";
        AppendJsonString(s, DescribeProblem(problem, ETextLanguage::Chinese));
        s += '}';
        out.Append(s);
        out.Done();
    }
    out.Append("]}\n");
}
