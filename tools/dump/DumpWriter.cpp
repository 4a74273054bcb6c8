// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpWriter.h"

#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxPath.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/TypeText.h"
#include "tools/dump/DetailsText.h"
#include "tools/dump/FieldsText.h"
#include "tools/dump/OutBuffer.h"
#include "tools/dump/TypeText.h"

namespace {

// Indentation stops growing here; deeper lines carry their depth instead, so
// the output of a deeply nested file stays in proportion to its boxes.
constexpr int kMaxIndent = 64;

// TSV and JSON: every byte outside printable ASCII escaped.
void AppendType(std::string& s, const CBox* p)
{
    AppendEscapedType(s, p->GetTypeBytes(), (size_t)p->GetTypeLength());
}

// The tree: the type as the viewer shows it (©too).
void AppendShownType(std::string& s, const CBox* p)
{
    s += FormatTypeText(p->GetTypeBytes(), (size_t)p->GetTypeLength());
}

}  // namespace

void WriteTree(std::FILE* pOut, const CBox* pTop, int64_t nBoxCount, const DUMP_STYLE& style)
{
    COutBuffer out(pOut);
    CFieldBoxTrail trail(style.pReader);
    WalkBoxTree(
        pTop,
        [&](const CBox* p, int nDepth, int32_t) {
            std::string& s = out.Text();
            s.append((size_t)(nDepth < kMaxIndent ? nDepth : kMaxIndent) * 2, ' ');
            if (nDepth > kMaxIndent) {
                s += "[depth ";
                out.Number(nDepth);
                s += "] ";
            }
            AppendShownType(s, p);
            s += "  offset ";
            out.Number(p->GetOffset64());
            s += "  size ";
            out.Number(p->GetSize64());
            if (p->GetDamage() != EBoxDamage::None) {
                s += "  damaged: ";
                s += DescribeDamage(p);
            }
            if (style.bFields) {
                std::string strFields = DescribeBoxFields(p);
                if (!strFields.empty()) s += "  " + strFields;
            }
            s += '\n';
            if (style.bFields && p->GetParent())
                AppendDetailLines(s, DecodeBoxFields(style.pReader, trail.Enter(p, nDepth)),
                                  (size_t)(nDepth < kMaxIndent ? nDepth : kMaxIndent) * 2 + 4);
            else if (style.bFields)
                trail.Enter(p, nDepth);   // the root stands for the file: no fields of its own
            out.Done();
        },
        [](const CBox*, int) {});
    std::string& s = out.Text();
    if (nBoxCount > 1) {
        s += "This File has ";
        out.Number(nBoxCount);
        s += " boxes\n";
    } else if (nBoxCount == 1) {
        s += "This File has 1 box\n";
    } else {
        s += "This File has none box\n";
    }
}

void WriteTsv(std::FILE* pOut, const CBox* pTop, const DUMP_STYLE& style)
{
    COutBuffer out(pOut);
    CBoxPathText path;
    path.SetBase(pTop ? pTop->GetPath() : std::string());
    WalkBoxTree(
        pTop,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            std::string& s = out.Text();
            s += path.Enter(nDepth, nIndex);
            s += '\t';
            AppendType(s, p);
            s += '\t';
            out.Number(p->GetOffset64());
            s += '\t';
            out.Number(p->GetSize64());
            s += '\t';
            out.Number(p->GetChildCount());
            if (style.bStandard) {
                s += '\t';
                s += DescribeDamage(p);
            }
            s += '\n';
            out.Done();
        },
        [](const CBox*, int) {});
}

void WriteJson(std::FILE* pOut, const CBox* pTop, const DUMP_STYLE& style)
{
    COutBuffer out(pOut);
    std::string strType;
    CFieldBoxTrail trail(style.pReader);
    WalkBoxTree(
        pTop,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            std::string& s = out.Text();
            if (nIndex > 0 && nDepth > 0) s += ',';
            s += "{\"type\":";
            strType.clear();
            AppendType(strType, p);
            AppendJsonString(s, strType);
            s += ",\"offset\":";
            out.Number(p->GetOffset64());
            s += ",\"size\":";
            out.Number(p->GetSize64());
            if (p->GetDamage() != EBoxDamage::None) {
                s += ",\"damage\":";
                AppendJsonString(s, DescribeDamage(p));
            }
            if (style.bFields) {
                FIELD_BOX box = trail.Enter(p, nDepth);
                if (p->GetParent()) {
                    s += ",\"fields\":";
                    AppendDetailsJson(s, DecodeBoxFields(style.pReader, box));
                }
            }
            s += ",\"children\":[";
            out.Done();
        },
        [&](const CBox*, int) {
            out.Text() += "]}";
            out.Done();
        });
    out.Text() += '\n';
}
