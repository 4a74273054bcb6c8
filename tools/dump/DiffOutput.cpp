// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DiffOutput.h"

#include <string>

#include "boxmodel/Box.h"
#include "tools/dump/OutBuffer.h"
#include "tools/dump/TypeText.h"

namespace {

// A text in a column: the bytes that would end a column or a line as \xNN.
// Field values are printable already, their backslashes doubled: kept so.
void AppendColumnText(std::string& strOut, const std::string& str)
{
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char c : str) {
        // The loop byte is unsigned, so UTF-8 bytes pass unchanged; a newline becomes \x0a.
        if (c < 0x20 || c == 0x7f) {
            strOut += "\\x";
            strOut += kHex[c >> 4];
            strOut += kHex[c & 15];
        } else {
            strOut += (char)c;
        }
    }
}

// Turns each difference into one finished line as DiffBoxTrees reports it. The header is written
// on construction, so it appears even when the trees are equal.
class CDiffLines final : public CBoxDiffSink {
public:
    explicit CDiffLines(std::FILE* pOut) : m_out(pOut)
    {
        m_out.Append("change\tpath\ttype\toffset_a\toffset_b\twhat\n");
    }
    void OnDifference(const BOX_DIFFERENCE& d) override
    {
        std::string& s = m_strLine;
        // The line buffer is kept between calls for its capacity, so it must be emptied first.
        s.clear();
        s += d.eChange == EBoxChange::Added ? "added" : d.eChange == EBoxChange::Removed ? "removed" : "changed";
        s += '\t';
        s += *d.pstrPath;
        s += '\t';
        // At least one side has to be set. When both are, type and size come from the first file.
        const CBox* p = d.pA ? d.pA : d.pB;
        AppendEscapedType(s, p->GetTypeBytes(), (size_t)p->GetTypeLength());
        // One column per side, in order: a box found just in the second file at offset 40 gives
        // "-", then "40".
        for (const CBox* pSide : {d.pA, d.pB}) {
            s += '\t';
            if (pSide)
                s += std::to_string(pSide->GetOffset64());
            else
                s += '-';
        }
        s += '\t';
        if (d.eChange == EBoxChange::Changed) {
            AppendColumnText(s, DescribeValueChanges(d.arrValues));
        } else {
            s += "size ";
            s += std::to_string(p->GetDeclaredSize());
            // For example "size 24; 1 box inside" or "size 900; 3 boxes inside".
            if (d.nInside > 0) s += "; " + std::to_string(d.nInside) + (d.nInside == 1 ? " box inside" : " boxes inside");
        }
        s += '\n';
        m_out.Append(s);
        m_out.Done();
    }

private:
    COutBuffer m_out;
    std::string m_strLine;
};

}  // namespace

int64_t WriteDiff(std::FILE* pOut, const BOX_DIFF_SIDE& a, const BOX_DIFF_SIDE& b)
{
    CDiffLines lines(pOut);
    return DiffBoxTrees(a, b, lines);
}
