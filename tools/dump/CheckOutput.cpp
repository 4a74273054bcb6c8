// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/CheckOutput.h"

#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "tools/dump/OutBuffer.h"
#include "tools/dump/TypeText.h"

namespace {

// Column text: the bytes that would end a column or a line as \xNN.
void AppendColumn(std::string& s, const std::string& str)
{
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char c : str) {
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

void WriteCheck(std::FILE* pOut, const CHECK_RESULT& result)
{
    COutBuffer out(pOut);
    CTypePathFormatter paths;
    out.Text() += "severity\trule\tpath\ttype\toffset\tmessage\n";
    for (const BOX_PROBLEM& problem : result.arrProblems) {
        const CHECK_RULE& rule = RuleOf(problem);
        std::string& s = out.Text();
        s += SeverityName(rule.eSeverity);
        s += '\t';
        s += rule.pszId;
        s += '\t';
        s += paths.Format(problem.pBox);   // escaped already
        s += '\t';
        AppendEscapedType(s, problem.pBox->GetTypeBytes(), (size_t)problem.pBox->GetTypeLength());
        s += '\t';
        out.Number(problem.pBox->GetOffset64());
        s += '\t';
        AppendColumn(s, DescribeProblem(problem, ETextLanguage::English));
        s += '\n';
        out.Done();
    }
}

void WriteCheckJson(std::FILE* pOut, const CHECK_RESULT& result)
{
    COutBuffer out(pOut);
    CTypePathFormatter paths;
    std::string& s = out.Text();
    s += "{\"format\":1,\"errors\":";
    out.Number(result.nErrors);
    s += ",\"warnings\":";
    out.Number(result.nWarnings);
    s += ",\"infos\":";
    out.Number(result.nInfos);
    s += ",\"problems\":[";
    bool bFirst = true;
    for (const BOX_PROBLEM& problem : result.arrProblems) {
        const CHECK_RULE& rule = RuleOf(problem);
        std::string& t = out.Text();
        if (!bFirst) t += ',';
        bFirst = false;
        t += "{\"severity\":\"";
        t += SeverityName(rule.eSeverity);
        t += "\",\"rule\":\"";
        t += rule.pszId;
        t += "\",\"clause\":";
        AppendJsonString(t, rule.pszClause);
        t += ",\"path\":";
        AppendJsonString(t, paths.Format(problem.pBox));
        t += ",\"index_path\":";
        AppendJsonString(t, paths.FormatIndexPath(problem.pBox));
        t += ",\"type\":";
        std::string strType;
        AppendEscapedType(strType, problem.pBox->GetTypeBytes(), (size_t)problem.pBox->GetTypeLength());
        AppendJsonString(t, strType);
        t += ",\"offset\":";
        out.Number(problem.pBox->GetOffset64());
        if (problem.nFieldOffset >= 0) {
            t += ",\"field_offset\":";
            out.Number(problem.nFieldOffset);
            t += ",\"field_size\":";
            out.Number(problem.nFieldSize);
        }
        t += ",\"message\":";
        AppendJsonString(t, DescribeProblem(problem, ETextLanguage::English));
        t += ",\"message_zh\":";
        AppendJsonString(t, DescribeProblem(problem, ETextLanguage::Chinese));
        t += '}';
        out.Done();
    }
    out.Text() += "]}\n";
}
