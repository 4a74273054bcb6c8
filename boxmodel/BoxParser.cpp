// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxParser.h"

#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTypeTable.h"
#include "boxmodel/ByteSource.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/SampleInfo.h"
#include "boxmodel/ScanWalk.h"

// The viewer's own rules: a box is a positive 32-bit size smaller than its
// parent's and four type bytes; its class reads its fields and says how many
// payload bytes precede its children, which lie inside it and its parent.
class CBoxParser::CRules final : public CScanRules {
public:
    explicit CRules(CBoxParser& parser) : m_parser(parser) {}

    bool PeekHeader(const CBox* pParent, int64_t nPos, int64_t, BOX_HEADER* pHeader) override
    {
        // Past the 32-bit range there is no data for this reader: the size
        // would read as 0, and the level ends.
        if (nPos < 0 || nPos > INT32_MAX) return false;
        // The size and the type in one read (missing bytes read as zeros).
        CByteSource* pSource = m_parser.m_pSource;
        pSource->SeekTo((int32_t)nPos);
        unsigned char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        pSource->ReadBytes(b, 8);
        int32_t nSize = (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]);
        // The comparison is with the parent's size, not with the room left in it.
        if (nSize <= 0 || nSize >= pParent->GetSize()) return false;
        std::memcpy(pHeader->szType, b + 4, 4);
        pHeader->szType[4] = 0;
        pHeader->nOffset = nPos;
        pHeader->nSize = nSize;
        pHeader->nDeclaredSize = (uint64_t)nSize;
        pHeader->nNext = nPos + nSize;
        return true;
    }

    int64_t CountBoxes(const CBox* pParent, int64_t nStart, int64_t nEnd) override
    {
        return CountByPeeking(*this, pParent, nStart, nEnd);
    }

    bool ReadHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* pHeader) override
    {
        if (!PeekHeader(pParent, nPos, nEnd, pHeader)) return false;
        m_nLevelEnd = nEnd;
        // The last child of a level cut at its parent's end: had the rules
        // gone on, would they have listed another box?
        if (!m_mapCut.empty() && pHeader->nNext >= nEnd) {
            auto it = m_mapCut.find(pParent);
            if (it != m_mapCut.end()) {
                if (WouldList(pParent, pHeader->nNext, it->second)) NoteCut(pParent);
                m_mapCut.erase(it);
            }
        }
        return true;
    }

    CBox* MakeNode(const BOX_HEADER& header, CBoxArena& arena) override
    {
        CBox* pBox = CreateBoxOfType(header.szType, arena);
        pBox->SetType(header.szType);
        pBox->SetSize((int32_t)header.nSize);
        pBox->SetOffset((int32_t)header.nOffset);
        return pBox;
    }

    void ReadNode(CBox* pNode, const CBox*) override
    {
        // The node has no path yet while its Parse runs.
        m_nPayloadBefore = pNode->Parse(m_parser.m_pSource, m_parser.GetSampleInfo());
        if (m_parser.m_nBoxCount < INT32_MAX) ++m_parser.m_nBoxCount;
    }

    bool FindChildren(const CBox* pNode, int64_t* pnStart, int64_t* pnEnd) override
    {
        // A negative count would put children in front of the box: none.
        if (m_nPayloadBefore < 0) return false;
        *pnStart = pNode->GetOffset64() + 8 + m_nPayloadBefore;
        *pnEnd = pNode->GetOffset64() + pNode->GetSize64();
        // So a box may run past its parent. Its children are looked for only
        // up to the parent's end: the level above goes on from there and
        // lists those bytes itself. Looked for further, the same bytes would
        // be listed again under every ancestor, and the boxes would grow with
        // the square of the file. Each header then lies past the one listed
        // before it, so a file of N bytes gives at most N boxes.
        if (*pnEnd > m_nLevelEnd) {
            int64_t nFullEnd = *pnEnd;
            *pnEnd = m_nLevelEnd;
            // The note tells only of cuts that left a box out.
            if (*pnStart < *pnEnd)
                m_mapCut[pNode] = nFullEnd;
            else if (WouldList(pNode, *pnStart, nFullEnd))
                NoteCut(pNode);
        }
        return true;
    }

    void EndChildren(const CBox* pNode) override
    {
        // A level that ended before its parent's end leaves no cut to note.
        if (!m_mapCut.empty()) m_mapCut.erase(pNode);
    }

private:
    // Whether a header at nPos, below nEnd, passes as a child of pNode.
    bool WouldList(const CBox* pNode, int64_t nPos, int64_t nEnd)
    {
        if (nPos < 0 || nPos >= nEnd || nPos > INT32_MAX) return false;
        CByteSource* pSource = m_parser.m_pSource;
        pSource->SeekTo((int32_t)nPos);
        int32_t nSize = pSource->ReadInt32BE();
        return nSize > 0 && nSize < pNode->GetSize();
    }
    void NoteCut(const CBox* pNode)
    {
        if (m_parser.m_nCutLevels++ == 0) m_parser.m_nFirstCut = pNode->GetOffset64();
    }

    CBoxParser& m_parser;
    int32_t m_nPayloadBefore = 0;   // the Parse result of the node read last
    int64_t m_nLevelEnd = 0;        // the end of the level of the node read last
    // Boxes whose children are being looked for inside their parent, and
    // their own ends: as many as the scan is deep at most.
    std::unordered_map<const CBox*, int64_t> m_mapCut;
};

CBoxParser::CBoxParser(CByteSource* pSource) : m_pSource(pSource) {}

CBoxParser::~CBoxParser()
{
    delete m_pSampleInfo;
}

std::unique_ptr<CBoxTree> CBoxParser::BuildTree(CScanSink* pSink)
{
    // A read may throw (a failing file): the tree goes with all it holds.
    auto pTree = std::make_unique<CBoxTree>(EScanRules::Own);
    CBox* pRoot = pTree->GetRoot();
    int32_t nLength = m_pSource->GetLength();
    m_pSource->SeekToBegin();
    pRoot->SetSize(nLength);
    pRoot->SetType("root");
    CRules rules(*this);
    CScanWalk::ScanTree(rules, pRoot, pRoot->GetSize64(), pSink, m_pProgress);
    pTree->SetBoxCount(m_nBoxCount);
    return pTree;
}

CSampleInfo* CBoxParser::GetSampleInfo()
{
    if (!m_pSampleInfo) m_pSampleInfo = new CSampleInfo;
    return m_pSampleInfo;
}

std::unique_ptr<CSampleInfo> CBoxParser::TakeSampleInfo()
{
    std::unique_ptr<CSampleInfo> p(m_pSampleInfo);
    m_pSampleInfo = nullptr;
    return p;
}

CBox* CBoxParser::CreateBox(const char* pszType, CBoxArena& arena)
{
    return CreateBoxOfType(pszType, arena);
}

void CBoxParser::ScanChildren(CBox* pParent, int32_t nStart)
{
    if (!pParent) return;
    CRules rules(*this);
    CScanWalk::Scan(rules, pParent, nStart, pParent->GetOffset64() + pParent->GetSize64(), nullptr, m_pProgress);
}
