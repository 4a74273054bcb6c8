#include "BoxParser.h"

#include <climits>
#include <memory>
#include <vector>

#include "Box.h"
#include "BoxTypeTable.h"
#include "ByteSource.h"
#include "SampleInfo.h"

CBoxParser::CBoxParser(CByteSource* pSource) : m_pSource(pSource) {}

CBoxParser::~CBoxParser()
{
    delete m_pSampleInfo;
}

CBox* CBoxParser::BuildTree()
{
    // A read may throw (a failing file): nothing built so far may leak.
    std::unique_ptr<CBox> pRoot(new CBox);
    int32_t nLength = m_pSource->GetLength();
    m_pSource->SeekToBegin();
    pRoot->SetSize(nLength);
    pRoot->SetType("root");
    ScanChildren(pRoot.get(), 0);
    return pRoot.release();
}

CSampleInfo* CBoxParser::GetSampleInfo()
{
    if (!m_pSampleInfo) m_pSampleInfo = new CSampleInfo;
    return m_pSampleInfo;
}

CBox* CBoxParser::CreateBox(const char* pszType)
{
    return CreateBoxOfType(pszType);
}

void CBoxParser::ScanChildren(CBox* pParent, int32_t nStart)
{
    if (!pParent) return;
    // One frame per open level instead of one call, so nesting as deep as the
    // file has room for headers cannot exhaust the stack. Positions are 64-bit:
    // an end or a next position never wraps.
    struct Frame {
        CBox* pParent;
        int64_t nPos;
        int64_t nEnd;
    };
    std::vector<Frame> stack;
    stack.push_back({pParent, nStart, (int64_t)pParent->GetOffset() + pParent->GetSize()});
    while (!stack.empty()) {
        Frame& f = stack.back();
        // Past the 32-bit range there is no data (files are below 2 GiB), so
        // the size would read as 0: the level ends.
        if (f.nPos >= f.nEnd || f.nPos > INT32_MAX || f.nPos < 0) {
            stack.pop_back();
            continue;
        }
        CBox* pBoxParent = f.pParent;
        int32_t nPos = (int32_t)f.nPos;
        m_pSource->SeekTo(nPos);
        int32_t nSize = m_pSource->ReadInt32BE();
        if (nSize <= 0 || nSize >= pBoxParent->GetSize()) {
            stack.pop_back();
            continue;
        }
        char szType[5] = {0, 0, 0, 0, 0};
        m_pSource->ReadBytes(szType, 4);
        szType[4] = 0;

        std::unique_ptr<CBox> pNew(CreateBox(szType));
        pNew->SetType(szType);
        pNew->SetSize(nSize);
        pNew->SetOffset(nPos);
        int32_t n = pNew->Parse(m_pSource, GetSampleInfo());
        CBox* pBox = pNew.release();
        pBoxParent->AddChild(pBox);
        ++m_nBoxCount;

        // The next sibling is looked for once this box's children are done.
        f.nPos += nSize;
        int64_t nBoxEnd = (int64_t)nPos + nSize;
        int64_t nChildStart = (int64_t)nPos + 8 + n;
        // A negative count would put children in front of the box: none.
        if (n >= 0 && nChildStart < nBoxEnd) stack.push_back({pBox, nChildStart, nBoxEnd});
    }
}
