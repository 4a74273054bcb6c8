#include "DumpWriter.h"

#include <charconv>
#include <string>
#include <vector>

#include "Box.h"
#include "BoxPath.h"
#include "BoxWalk.h"
#include "FieldsText.h"
#include "TypeText.h"

namespace {

// Collects output and writes it in large blocks.
class COutBuffer {
public:
    explicit COutBuffer(std::FILE* pOut) : m_pOut(pOut) { m_str.reserve(kBlock * 2); }
    ~COutBuffer() { Flush(); }
    std::string& Text() { return m_str; }
    void Number(int64_t n)
    {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        m_str.append(buf, r.ptr);
    }
    void Done()
    {
        if (m_str.size() >= kBlock) Flush();
    }
    void Flush()
    {
        if (!m_str.empty()) std::fwrite(m_str.data(), 1, m_str.size(), m_pOut);
        m_str.clear();
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    std::FILE* m_pOut;
    std::string m_str;
};

// Indentation stops growing here; deeper lines carry their depth instead, so
// the output of a deeply nested file stays in proportion to its boxes.
constexpr int kMaxIndent = 64;

}  // namespace

void WriteTree(std::FILE* pOut, const CBox* pRoot, int64_t nBoxCount, bool bFields)
{
    COutBuffer out(pOut);
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t) {
            std::string& s = out.Text();
            s.append((size_t)(nDepth < kMaxIndent ? nDepth : kMaxIndent) * 2, ' ');
            if (nDepth > kMaxIndent) {
                s += "[depth ";
                out.Number(nDepth);
                s += "] ";
            }
            AppendEscapedType(s, p->GetType());
            s += "  offset ";
            out.Number(p->GetOffset());
            s += "  size ";
            out.Number(p->GetSize());
            if (bFields) {
                std::string strFields = DescribeBoxFields(p);
                if (!strFields.empty()) s += "  " + strFields;
            }
            s += '\n';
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

void WriteTsv(std::FILE* pOut, const CBox* pRoot)
{
    COutBuffer out(pOut);
    CBoxPathText path;
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            std::string& s = out.Text();
            s += path.Enter(nDepth, nIndex);
            s += '\t';
            AppendEscapedType(s, p->GetType());
            s += '\t';
            out.Number(p->GetOffset());
            s += '\t';
            out.Number(p->GetSize());
            s += '\t';
            out.Number(p->GetChildCount());
            s += '\n';
            out.Done();
        },
        [](const CBox*, int) {});
}

void WriteJson(std::FILE* pOut, const CBox* pRoot)
{
    COutBuffer out(pOut);
    std::string strType;
    CBoxPathText path;
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            const std::string& strPath = path.Enter(nDepth, nIndex);
            std::string& s = out.Text();
            if (nIndex > 0) s += ',';
            s += "{\"type\":";
            strType.clear();
            AppendEscapedType(strType, p->GetType());
            AppendJsonString(s, strType);
            s += ",\"offset\":";
            out.Number(p->GetOffset());
            s += ",\"size\":";
            out.Number(p->GetSize());
            s += ",\"path\":";
            AppendJsonString(s, strPath);
            s += ",\"children\":[";
            out.Done();
        },
        [&](const CBox*, int) {
            out.Text() += "]}";
            out.Done();
        });
    out.Text() += '\n';
}
