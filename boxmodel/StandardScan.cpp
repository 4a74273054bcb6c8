// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/StandardScan.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "boxmodel/Box.h"
#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/BoxHeaderBytes.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/ScanWalk.h"
#include "boxmodel/UuidBox.h"

namespace {

uint32_t Read32(const unsigned char* b)
{
    return ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
}

bool IsType(const char* p, const char* pszType) { return std::memcmp(p, pszType, 4) == 0; }

class CStandardRules final : public CScanRules {
public:
    explicit CStandardRules(CByteReader* pReader) : m_pReader(pReader) {}

    bool ReadHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* h) override
    {
        if (!Decode(pParent, nPos, nEnd, h, m_extendedType)) return false;
        if (h->eDamage != EBoxDamage::None) {
            m_nDamagedAt = nPos;
            m_nDamagedEnd = nEnd;
        }
        return true;
    }

    bool PeekHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* h) override
    {
        return Decode(pParent, nPos, nEnd, h, nullptr);
    }

    int64_t CountBoxes(const CBox* pParent, int64_t nStart, int64_t nEnd) override
    {
        return CountByPeeking(*this, pParent, nStart, nEnd);
    }

    CBox* MakeNode(const BOX_HEADER& h, CBoxArena& arena) override
    {
        CBox* pBox = IsType(h.szType, "uuid") ? arena.Make<CUuidBox>(m_extendedType) : arena.Make<CBox>();
        pBox->SetType(h.szType);
        pBox->ShowAllTypeBytes();
        pBox->SetOffset64(h.nOffset);
        pBox->SetDeclaredSize(h.nDeclaredSize);
        pBox->SetHeaderSize(h.nHeaderSize);
        pBox->SetDamage(h.eDamage);
        return pBox;
    }

    void ReadNode(CBox* pNode, const CBox* pParent) override
    {
        // What the rules learn on the way: whether the file is QuickTime's, and
        // the handler of the track being scanned, which chooses its sample
        // entries' layout.
        const char* pType = pNode->GetTypeBytes();
        if (!m_bSeenFirst) {
            m_bSeenFirst = true;
            // Older QuickTime files have no file type box.
            m_bQuickTime = !IsType(pType, "ftyp") || HasQuickTimeBrand(pNode);
        }
        if (IsType(pType, "trak")) std::memset(m_szHandler, 0, 4);
        if (IsType(pType, "hdlr") && pParent && IsType(pParent->GetTypeBytes(), "mdia") &&
            pNode->GetDamage() == EBoxDamage::None) {
            unsigned char b[4] = {0, 0, 0, 0};
            m_pReader->ReadAt(pNode->GetOffset64() + pNode->GetHeaderSize() + 8, b, 4);
            std::memcpy(m_szHandler, b, 4);
        }
    }

    bool FindChildren(const CBox* pNode, int64_t* pnStart, int64_t* pnEnd) override
    {
        // A box smaller than its header holds nothing; one that runs past its
        // parent (or the file) holds what lies inside the parent's bytes: a
        // film cut short still shows its header and the tracks that are whole.
        if (pNode->GetDamage() == EBoxDamage::SmallerThanHeader) return false;
        const CBox* pParent = pNode->GetParent();
        CHILD_START start = FindChildStart(pNode->GetTypeBytes(), pParent ? pParent->GetTypeBytes() : nullptr);
        if (start.eStart == EChildStart::None) return false;
        int64_t nPayload = pNode->GetOffset64() + pNode->GetHeaderSize();
        *pnEnd = pNode->GetDamage() == EBoxDamage::None ? pNode->GetOffset64() + pNode->GetSize64()
                                                         : EndOfDamaged(pNode);
        int64_t nFields = FieldBytes(start, pNode->GetTypeBytes(), nPayload, *pnEnd);
        if (nFields < 0) return false;
        *pnStart = nPayload + nFields;
        return true;
    }

private:
    // The header at nPos of a level that ends at nEnd inside pParent, and a
    // uuid box's extended type into pExtended when it is given.
    bool Decode(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* h, unsigned char* pExtended)
    {
        int64_t nRoom = nEnd - nPos;
        // Bytes too few for a header at the end of a level are no box.
        if (nRoom < 8) return false;
        unsigned char b[32];
        uint32_t nGot = m_pReader->ReadAt(nPos, b, (uint32_t)std::min<int64_t>(nRoom, sizeof b));
        if (nGot < 8) return false;   // the file ends inside the level
        h->nOffset = nPos;
        std::memcpy(h->szType, b + 4, 4);
        h->szType[4] = 0;
        uint32_t nSize32 = Read32(b);
        int nHeader = 8;
        uint64_t nDeclared;
        bool bSizeZero = false;
        if (nSize32 == 1) {
            nHeader = 16;
            if (nGot < 16)
                nDeclared = 1;   // its 64-bit size is not there: smaller than its header
            else
                nDeclared = ((uint64_t)Read32(b + 8) << 32) | Read32(b + 12);
        } else if (nSize32 == 0) {
            nDeclared = (uint64_t)nRoom;   // to the end of the parent (at the top, of the file)
            bSizeZero = true;
        } else {
            nDeclared = nSize32;
        }
        // Sizes past INT64_MAX run past any parent all the same.
        int64_t nSize = nDeclared > (uint64_t)INT64_MAX ? INT64_MAX : (int64_t)nDeclared;
        if (IsType(h->szType, "uuid")) {
            if (pExtended && nGot >= (uint32_t)nHeader + 16) std::memcpy(pExtended, b + nHeader, 16);
            else if (pExtended) std::memset(pExtended, 0, 16);
            nHeader += 16;
        }
        h->nSize = nSize;
        h->nDeclaredSize = nDeclared;
        h->nHeaderSize = nHeader;
        if (nSize < nHeader) {
            h->eDamage = EBoxDamage::SmallerThanHeader;
            h->bEndsLevel = true;
        } else if (nSize > nRoom) {
            h->eDamage = EBoxDamage::PastParent;
            h->bEndsLevel = true;
        } else if (bSizeZero && pParent && pParent->GetParent()) {
            // Only the last box of the file may run to the end this way.
            h->eDamage = EBoxDamage::SizeZeroInside;
            h->bEndsLevel = true;
        }
        h->nNext = nPos + std::min(nSize, nRoom);
        return true;
    }


    // Where the bytes of a damaged box end: at the end of the level it was
    // found on, which ReadHeader noted just before.
    int64_t EndOfDamaged(const CBox* pNode) const
    {
        if (pNode->GetOffset64() == m_nDamagedAt) return m_nDamagedEnd;
        // Not the box read last: its parents say it, each cut to the one above.
        int64_t nEnd = pNode->GetOffset64() <= INT64_MAX - pNode->GetSize64()
                           ? pNode->GetOffset64() + pNode->GetSize64()
                           : INT64_MAX;
        for (const CBox* p = pNode; p && p->GetParent(); p = p->GetParent()) {
            const CBox* pUp = p->GetParent();
            if (pUp->GetOffset64() <= INT64_MAX - pUp->GetSize64())
                nEnd = std::min(nEnd, pUp->GetOffset64() + pUp->GetSize64());
            if (pUp->GetDamage() == EBoxDamage::None) break;
        }
        return nEnd;
    }

    // The bytes of fields between the header and the first child; -1 when
    // the box has no children after all (a sample entry of no known kind).
    int64_t FieldBytes(CHILD_START start, const char* pType, int64_t nPayload, int64_t nEnd)
    {
        unsigned char b[12] = {0};
        switch (start.eStart) {
        case EChildStart::AfterHeader: return start.nSkip;
        case EChildStart::SampleEntry:
            switch (FindEntryKind(pType, m_szHandler)) {
            case EEntryKind::Visual: return 78;
            case EEntryKind::Audio: {
                // QuickTime's sound descriptions say their version after the
                // data reference index.
                m_pReader->ReadAt(nPayload + 8, b, 2);
                int nVersion = (b[0] << 8) | b[1];
                if (m_bQuickTime && nVersion == 1) return 28 + 16;
                if (m_bQuickTime && nVersion == 2) return 28 + 36;
                return 28;
            }
            case EEntryKind::Hint: return 8 + 8;
            case EEntryKind::Timecode: return 8 + 18;
            case EEntryKind::TimedText: return 8 + 30;
            case EEntryKind::WebVtt: return 8;
            case EEntryKind::XmlText: return TextFieldBytes(nPayload, nEnd, 3);
            case EEntryKind::PlainText: return TextFieldBytes(nPayload, nEnd, 2);
            case EEntryKind::QuickTimeText:
            case EEntryKind::Other:
            case EEntryKind::None: return -1;
            }
            return -1;
        case EChildStart::ItemInfo:
            m_pReader->ReadAt(nPayload, b, 1);
            return b[0] == 0 ? 4 + 2 : 4 + 4;
        case EChildStart::Meta: {
            uint32_t n = m_pReader->ReadAt(nPayload, b, 8);
            return IsQuickTimeMeta(b, n, nEnd - nPayload) ? 0 : 4;
        }
        case EChildStart::None: break;
        }
        return -1;
    }

    // A text entry's fields: up to nStrings zero-terminated strings after the
    // data_reference_index; the last ones may be left out, so a box header
    // where a string would begin ends them.
    int64_t TextFieldBytes(int64_t nPayload, int64_t nEnd, int nStrings)
    {
        unsigned char b[1024];
        int64_t nRoom = std::min<int64_t>(nEnd - nPayload, sizeof b);
        if (nRoom < 8) return -1;
        uint32_t n = m_pReader->ReadAt(nPayload, b, (uint32_t)nRoom);
        uint32_t nAt = 8;
        for (int i = 0; i < nStrings && nAt < n; ++i) {
            if (i > 0 && nAt + 8 <= n && Read32(b + nAt) >= 8 && Read32(b + nAt) <= nEnd - nPayload - nAt &&
                LooksLikeBoxType(b + nAt + 4))
                break;
            const void* pZero = std::memchr(b + nAt, 0, n - nAt);
            if (!pZero) return -1;   // a string longer than we look at, or cut off: no boxes found
            nAt = (uint32_t)((const unsigned char*)pZero - b) + 1;
        }
        return nAt;
    }

    bool HasQuickTimeBrand(const CBox* pFtyp)
    {
        // Major brand, minor version, then compatible brands.
        int64_t nPayload = pFtyp->GetOffset64() + pFtyp->GetHeaderSize();
        int64_t nLength = std::min<int64_t>(pFtyp->GetSize64() - pFtyp->GetHeaderSize(), 64);
        unsigned char b[64];
        uint32_t n = nLength > 0 ? m_pReader->ReadAt(nPayload, b, (uint32_t)nLength) : 0;
        for (uint32_t i = 0; i + 4 <= n; i += 4)
            if (i != 4 && std::memcmp(b + i, "qt  ", 4) == 0) return true;
        return false;
    }

    CByteReader* m_pReader;
    unsigned char m_extendedType[16] = {0};   // of the uuid box read last
    char m_szHandler[4] = {0, 0, 0, 0};
    int64_t m_nDamagedAt = -1;   // the damaged box read last, and the end of its level
    int64_t m_nDamagedEnd = 0;
    bool m_bSeenFirst = false;
    bool m_bQuickTime = false;
};

}  // namespace

std::unique_ptr<CBoxTree> CStandardScan::BuildTree(CScanSink* pSink)
{
    auto pTree = std::make_unique<CBoxTree>(EScanRules::Standard);
    CBox* pRoot = pTree->GetRoot();
    int64_t nLength = m_pReader->GetSize();
    pRoot->SetSize64(nLength);
    pRoot->SetType("root");
    pRoot->SetHeaderSize(0);
    CStandardRules rules(m_pReader);
    m_nBoxCount = CScanWalk::ScanTree(rules, pRoot, nLength, pSink, m_pProgress);
    pTree->SetBoxCount(m_nBoxCount);
    return pTree;
}
