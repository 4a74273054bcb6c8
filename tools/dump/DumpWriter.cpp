#include "DumpWriter.h"

#include <charconv>
#include <string>
#include <vector>

#include "Box.h"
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

// Depth-first walk with enter and leave events and a running path text, so no
// node's path text is kept beyond its own visit.
template <class Enter, class Leave>
void Walk(const CBox* pRoot, Enter&& enter, Leave&& leave)
{
    if (!pRoot) return;
    struct Frame {
        const CBox* pBox;
        size_t nPathLength;   // length of the path text before this node's segment
        const CBox* pNextChild;
        int32_t nNextIndex;
    };
    std::string strPath;
    std::vector<Frame> stack;
    enter(pRoot, strPath, 0);
    stack.push_back({pRoot, 0, pRoot->GetFirstChild(), 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.pNextChild) {
            const CBox* c = f.pNextChild;
            int32_t nIndex = f.nNextIndex++;
            f.pNextChild = c->GetNextSibling();
            size_t nLength = strPath.size();
            AppendChildPath(strPath, nIndex);
            enter(c, strPath, (int)stack.size());
            stack.push_back({c, nLength, c->GetFirstChild(), 0});
        } else {
            leave(f.pBox, (int)stack.size() - 1);
            strPath.resize(f.nPathLength);
            stack.pop_back();
        }
    }
}

// Indentation stops growing here; deeper lines carry their depth instead, so
// the output of a deeply nested file stays in proportion to its boxes.
constexpr int kMaxIndent = 64;

}  // namespace

void WriteTree(std::FILE* pOut, const CBox* pRoot, int64_t nBoxCount)
{
    COutBuffer out(pOut);
    Walk(
        pRoot,
        [&](const CBox* p, const std::string&, int nDepth) {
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
    Walk(
        pRoot,
        [&](const CBox* p, const std::string& strPath, int) {
            std::string& s = out.Text();
            s += strPath;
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
    Walk(
        pRoot,
        [&](const CBox* p, const std::string& strPath, int nDepth) {
            std::string& s = out.Text();
            if (nDepth > 0 && p != p->GetParent()->GetFirstChild()) s += ',';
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
