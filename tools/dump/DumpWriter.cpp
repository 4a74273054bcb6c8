// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/TypeText.h"
#include "boxmodel/fields/FieldText.h"
#include "tools/dump/DetailsText.h"
#include "tools/dump/FieldsText.h"
#include "tools/dump/TypeText.h"

namespace {

// The first key of every JSON document and line: the version of its shape
// (doc/formats.md), raised when a key changes its meaning or goes.
constexpr char kJsonFormat[] = "{\"format\":1,";

// Indentation stops growing here; deeper lines carry their depth instead, so
// the output of a deeply nested file stays in proportion to its boxes.
constexpr int kMaxIndent = 64;

size_t IndentOf(int nDepth) { return (size_t)(nDepth < kMaxIndent ? nDepth : kMaxIndent) * 2; }

// A size as its header declares it: the box keeps one past INT64_MAX aside.
uint64_t DeclaredSize(const CBox* p)
{
    int64_t n = p->GetSize64();
    return n == INT64_MAX ? p->GetDeclaredSize() : (uint64_t)n;
}

// TSV and JSON: every byte outside printable ASCII escaped.
void AppendType(std::string& s, const CBox* p)
{
    AppendEscapedType(s, p->GetTypeBytes(), (size_t)p->GetTypeLength());
}

class CTreeWriter final : public CDumpWriter {
public:
    CTreeWriter(std::FILE* pOut, const DUMP_STYLE& style) : CDumpWriter(pOut, style) {}

private:
    void WriteBox(const CBox* p, int nDepth, int32_t) override
    {
        if (nDepth == 0 && m_style.bWithName) {
            m_out.Append(m_style.bFirstFile ? "==> " : "\n==> ");
            m_out.Append(PrintableText(m_style.strName));
            m_out.Append(" <==\n");
        }
        size_t nIndent = IndentOf(nDepth);
        char* pIndent = m_out.Room(nIndent);
        std::memset(pIndent, ' ', nIndent);
        m_out.Commit(pIndent + nIndent);
        if (nDepth > kMaxIndent) {
            m_out.Append("[depth ");
            m_out.Number(nDepth);
            m_out.Append("] ");
        }
        // The type as the viewer shows it (©too).
        m_out.Append(FormatTypeText(p->GetTypeBytes(), (size_t)p->GetTypeLength()));
        m_out.Append("  offset ");
        m_out.Number(p->GetOffset64());
        m_out.Append("  size ");
        m_out.Unsigned(DeclaredSize(p));
        if (p->GetDamage() != EBoxDamage::None) {
            m_out.Append("  damaged: ");
            m_out.Append(DescribeDamage(p));
        }
        if (m_style.bFields) {
            std::string strFields = DescribeBoxFields(p);
            if (!strFields.empty()) {
                m_out.Append("  ");
                m_out.Append(strFields);
            }
        }
        m_out.Append('\n');
        // The root stands for the file: no fields of its own.
        if (m_style.bFields && p->GetParent()) AppendDetails(false, nIndent + 4);
        Done();
    }

    void WriteTail(const SCAN_RESULT& scan, int nErrorStatus, const std::string&) override
    {
        if (nErrorStatus) return;
        int64_t nBoxCount = scan.pTree ? scan.pTree->GetBoxCount() : 0;
        if (nBoxCount > 1) {
            m_out.Append("This File has ");
            m_out.Number(nBoxCount);
            m_out.Append(" boxes\n");
        } else if (nBoxCount == 1) {
            m_out.Append("This File has 1 box\n");
        } else {
            m_out.Append("This File has none box\n");
        }
        if (m_style.bFields && !m_style.bStandard) {
            m_out.Append(DescribeSampleInfo(scan.pSampleInfo.get()));
            m_out.Append('\n');
        }
    }
};

class CTsvWriter final : public CDumpWriter {
public:
    CTsvWriter(std::FILE* pOut, const DUMP_STYLE& style) : CDumpWriter(pOut, style)
    {
        m_bPaths = true;
        if (style.bWithName) m_strFile = PrintableText(style.strName) + '\t';
    }

    // A line carries its box's child count before its children's lines.
    bool WantsChildCounts() const override { return true; }
    void OnChildCount(const CBox*, int32_t nChildren) override { m_nChildren = nChildren; }

private:
    void WriteBox(const CBox* p, int, int32_t) override
    {
        // Made in place: a box a line, millions of lines.
        if (!m_strFile.empty()) m_out.Append(m_strFile);
        std::string_view path = m_path.Text();
        char* o = m_out.Room(path.size() + kLineRoom);
        if (path.size() <= kShortPath && m_path.BufferHolds(kShortPath))
            std::memcpy(o, path.data(), kShortPath);   // one fixed copy, the rest overwritten
        else
            std::memcpy(o, path.data(), path.size());
        o += path.size();
        *o++ = '\t';
        o = WriteEscapedType(o, p->GetTypeBytes(), (size_t)p->GetTypeLength());
        *o++ = '\t';
        o = WriteNumber(o, p->GetOffset64());
        *o++ = '\t';
        o = std::to_chars(o, o + 20, DeclaredSize(p)).ptr;
        *o++ = '\t';
        o = WriteNumber(o, m_nChildren);
        if (m_style.bStandard) {
            *o++ = '\t';
            m_out.Commit(o);
            m_out.Append(DescribeDamage(p));
            m_out.Append('\n');
        } else {
            *o++ = '\n';
            m_out.Commit(o);
        }
        Done();
    }

    // A number of 20 characters at most; the common ones in 32 bits, which
    // convert faster.
    static char* WriteNumber(char* o, int64_t n)
    {
        if (n >= 0 && n <= UINT32_MAX) return std::to_chars(o, o + 20, (uint32_t)n).ptr;
        return std::to_chars(o, o + 20, n).ptr;
    }

    // Tabs, four type bytes written as \xNN, three numbers and the end of line.
    static constexpr size_t kLineRoom = 5 + 16 + 3 * 20 + 1;
    static constexpr size_t kShortPath = 32;
    static_assert(kShortPath <= kLineRoom, "a short path is copied whole into the line's room");
    std::string m_strFile;   // the file column and its tab
    int32_t m_nChildren = 0;
};

class CJsonWriter final : public CDumpWriter {
public:
    CJsonWriter(std::FILE* pOut, const DUMP_STYLE& style, bool bLines) : CDumpWriter(pOut, style), m_bLines(bLines) {}

private:
    // Nested objects: the nesting is the path, so the output follows the file's size.
    void WriteBox(const CBox* p, int nDepth, int32_t nIndex) override
    {
        if (nIndex > 0 && nDepth > 0) m_out.Append(',');
        if (nDepth == 0 && m_bLines) {
            WriteHead();
            m_out.Append(",\"tree\":{");
        } else {
            m_out.Append(nDepth == 0 ? kJsonFormat : "{");
        }
        m_out.Append("\"type\":");
        m_strText.clear();
        m_strType.clear();
        AppendType(m_strType, p);
        AppendJsonString(m_strText, m_strType);
        m_out.Append(m_strText);
        m_out.Append(",\"offset\":");
        m_out.Number(p->GetOffset64());
        m_out.Append(",\"size\":");
        m_out.Unsigned(DeclaredSize(p));
        if (p->GetDamage() != EBoxDamage::None) {
            m_out.Append(",\"damage\":");
            m_strText.clear();
            AppendJsonString(m_strText, DescribeDamage(p));
            m_out.Append(m_strText);
        }
        if (m_style.bFields && p->GetParent()) {
            m_out.Append(",\"fields\":");
            AppendDetails(true, 0);
        }
        m_out.Append(",\"children\":[");
        Done();
    }

    void WriteEnd(const CBox*, int) override
    {
        m_out.Append("]}");
        Done();
    }

    void WriteTail(const SCAN_RESULT& scan, int nErrorStatus, const std::string& strError) override
    {
        if (m_bLines) {
            if (!FoundBox()) WriteHead();   // no tree: the box was not found, or the scan not made
            bool bNoDamage = nErrorStatus && (!FoundBox() || scan.eFailure != EScanFailure::None);
            std::string strDamage = bNoDamage ? std::string() : GetDamage(scan);
            if (!strDamage.empty()) {
                m_out.Append(",\"damaged\":");
                AppendJson(strDamage);
            }
            if (nErrorStatus) {
                m_out.Append(",\"error\":{\"status\":");
                m_out.Number(nErrorStatus);
                m_out.Append(",\"message\":");
                AppendJson(strError);
                m_out.Append('}');
            }
            m_out.Append('}');
        }
        if (m_bLines || !nErrorStatus) m_out.Append('\n');
    }

    // A JSON line's first keys: the format, the file, its length and the rules.
    void WriteHead()
    {
        m_out.Append(kJsonFormat);
        m_out.Append("\"file\":");
        AppendJson(PrintableText(m_style.strName));
        if (m_style.nFileLength >= 0) {
            m_out.Append(",\"size\":");
            m_out.Number(m_style.nFileLength);
            m_out.Append(m_style.bStandard ? ",\"rules\":\"standard\"" : ",\"rules\":\"own\"");
        }
    }

    void AppendJson(const std::string& str)
    {
        m_strText.clear();
        AppendJsonString(m_strText, str);
        m_out.Append(m_strText);
    }

    bool m_bLines;
    std::string m_strType;
    std::string m_strText;
};

}  // namespace

std::unique_ptr<CDumpWriter> CDumpWriter::Make(EDumpForm eForm, std::FILE* pOut, const DUMP_STYLE& style)
{
    switch (eForm) {
    case EDumpForm::Tree: return std::unique_ptr<CDumpWriter>(new CTreeWriter(pOut, style));
    case EDumpForm::Tsv: return std::unique_ptr<CDumpWriter>(new CTsvWriter(pOut, style));
    case EDumpForm::Json: return std::unique_ptr<CDumpWriter>(new CJsonWriter(pOut, style, false));
    case EDumpForm::JsonLines: return std::unique_ptr<CDumpWriter>(new CJsonWriter(pOut, style, true));
    }
    return nullptr;
}

CDumpWriter::CDumpWriter(std::FILE* pOut, const DUMP_STYLE& style)
    : m_out(pOut), m_style(style), m_match(style.pPath ? *style.pPath : m_whole), m_damage(style.nFileLength),
      m_trail(style.pReader)
{
    std::memset(&m_box, 0, sizeof m_box);
}

void CDumpWriter::OnEnterBox(const CBox* pBox, int nDepth, int32_t nIndex)
{
    // The details' context and the paths follow every box, written or not.
    if (m_style.bFields) {
        m_box = m_trail.Enter(pBox, nDepth);
        m_pTrack = m_trail.GetTrack();
        ReleaseHeld();
    }
    if (m_bPaths) m_path.Enter(nDepth, nIndex);
    m_damage.OnBox(pBox, nDepth);
    if (m_bDone) return;
    if (!m_bFound) {
        if (!m_match.Enter(pBox, nDepth, nIndex)) return;
        m_bFound = true;
        m_nTopDepth = nDepth;
    }
    WriteBox(pBox, nDepth - m_nTopDepth, nIndex);
}

void CDumpWriter::OnLeaveBox(const CBox* pBox, int nDepth)
{
    if (m_bFound && !m_bDone) {
        WriteEnd(pBox, nDepth - m_nTopDepth);
        m_bDone = nDepth <= m_nTopDepth;
    }
    if (m_style.bFields) {
        m_trail.Leave(pBox, nDepth);
        ReleaseHeld();
    }
}

void CDumpWriter::Finish(const SCAN_RESULT& scan, int nErrorStatus, const std::string& strError)
{
    ReleaseHeld(true);   // every track is done by now (or the scan failed)
    WriteTail(scan, nErrorStatus, strError);
    m_out.Flush();
}

void CDumpWriter::AppendDetails(bool bJson, size_t nIndent)
{
    if (m_pTrack && !m_pTrack->bKnown && NeedsTrackHandler(m_box)) {
        // Its track's hdlr comes later in the file: this and what follows wait.
        m_vecHeld.push_back({std::string(m_out.Text()), m_box, m_pTrack, bJson, nIndent});
        m_out.Clear();
        return;
    }
    FormatDetails(m_box, bJson, nIndent);
}

void CDumpWriter::FormatDetails(const FIELD_BOX& box, bool bJson, size_t nIndent)
{
    FIELD_RESULT result = DecodeBoxFields(m_style.pReader, box);
    std::string strText;
    if (bJson)
        AppendDetailsJson(strText, result);
    else
        AppendDetailLines(strText, result, nIndent);
    m_out.Append(strText);
}

void CDumpWriter::Done()
{
    if (m_vecHeld.empty()) m_out.Done();
}

void CDumpWriter::ReleaseHeld(bool bAll)
{
    // All that waits lies in the first one's track: when its handler is
    // known, so are those of the tracks inside it.
    if (m_vecHeld.empty() || (!bAll && !m_vecHeld.front().pTrack->bKnown)) return;
    std::string strAfter(m_out.Text());
    m_out.Clear();
    for (HELD& held : m_vecHeld) {
        m_out.Append(held.strBefore);
        std::memcpy(held.box.handler, held.pTrack->handler, 4);
        FormatDetails(held.box, held.bJson, held.nIndent);
        m_out.Done();
    }
    m_vecHeld.clear();
    m_out.Append(strAfter);
    m_out.Done();
}
