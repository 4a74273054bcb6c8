// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxParser.h"

#include <climits>
#include <memory>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTypeTable.h"
#include "boxmodel/ByteSource.h"
#include "boxmodel/SampleInfo.h"
#include "boxmodel/ScanRoot.h"
#include "boxmodel/ScanWalk.h"

// The viewer's own rules: a box is a positive 32-bit size smaller than its
// parent's and four type bytes, its header past every header listed before
// it; its class reads its fields and says how many payload bytes precede its
// children.
class CBoxParser::CRules final : public CScanRules {
public:
    explicit CRules(CBoxParser& parser) : m_parser(parser) {}

    bool ReadHeader(const CBox* pParent, int64_t nPos, int64_t, BOX_HEADER* pHeader) override
    {
        // Past the 32-bit range there is no data for this reader: the size
        // would read as 0, and the level ends.
        if (nPos < 0 || nPos > INT32_MAX) return false;
        CByteSource* pSource = m_parser.m_pSource;
        pSource->SeekTo((int32_t)nPos);
        int32_t nSize = pSource->ReadInt32BE();
        // The comparison is with the parent's size, not with the room left in it.
        if (nSize <= 0 || nSize >= pParent->GetSize()) return false;
        // So a box may run past its parent, and its children with it; the
        // levels above then come back to bytes already listed under it. Read
        // again, they would be listed once more under every ancestor, and the
        // boxes would grow with the square of the file: such a level stops
        // here. In a file whose boxes lie inside their parents every header
        // lies past the ones before it, so this never stops a level there.
        if (nPos <= m_parser.m_nLastListed) {
            if (m_parser.m_nRereadStops++ == 0) m_parser.m_nFirstReread = nPos;
            return false;
        }
        m_parser.m_nLastListed = nPos;
        pSource->ReadBytes(pHeader->szType, 4);
        pHeader->szType[4] = 0;
        pHeader->nOffset = nPos;
        pHeader->nSize = nSize;
        pHeader->nNext = nPos + nSize;
        return true;
    }

    CBox* MakeNode(const BOX_HEADER& header, CBoxArena* pArena) override
    {
        CBox* pBox = CreateBoxOfType(header.szType, pArena);
        pBox->SetType(header.szType);
        pBox->SetSize((int32_t)header.nSize);
        pBox->SetOffset((int32_t)header.nOffset);
        return pBox;
    }

    void ReadNode(CBox* pNode, const CBox*) override
    {
        // The node has no path yet while its Parse runs.
        m_nPayloadBefore = pNode->Parse(m_parser.m_pSource, m_parser.GetSampleInfo());
        ++m_parser.m_nBoxCount;
    }

    bool FindChildren(const CBox* pNode, int64_t* pnStart, int64_t* pnEnd) override
    {
        // A negative count would put children in front of the box: none.
        if (m_nPayloadBefore < 0) return false;
        *pnStart = pNode->GetOffset64() + 8 + m_nPayloadBefore;
        *pnEnd = pNode->GetOffset64() + pNode->GetSize64();
        return true;
    }

private:
    CBoxParser& m_parser;
    int32_t m_nPayloadBefore = 0;   // the Parse result of the node read last
};

CBoxParser::CBoxParser(CByteSource* pSource) : m_pSource(pSource) {}

CBoxParser::~CBoxParser()
{
    delete m_pSampleInfo;
}

CBox* CBoxParser::BuildTree()
{
    // A read may throw (a failing file): nothing built so far may leak.
    std::unique_ptr<CScanRoot> pRoot(new CScanRoot);
    int32_t nLength = m_pSource->GetLength();
    m_pSource->SeekToBegin();
    pRoot->SetSize(nLength);
    pRoot->SetType("root");
    m_pArena = pRoot->GetArena();
    struct CReset {
        CBoxArena*& p;
        ~CReset() { p = nullptr; }
    } reset{m_pArena};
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
    CRules rules(*this);
    m_nLastListed = -1;
    CScanWalk::Scan(rules, pParent, nStart, pParent->GetOffset64() + pParent->GetSize64(), m_pArena, m_pProgress);
}
