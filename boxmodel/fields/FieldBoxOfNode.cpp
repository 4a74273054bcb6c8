// FIELD_BOX for a node of the scan's tree.
#include <cstring>

#include "Box.h"
#include "BoxFieldDecoder.h"
#include "ByteReader.h"
#include "FieldDecoders.h"

namespace {

const CBox* FindChild(const CBox* pParent, const char* pszType)
{
    for (const CBox* p = pParent ? pParent->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
        if (IsType(p->GetTypeBytes(), pszType)) return p;
    return nullptr;
}

// handler_type of the trak above pBox: trak/mdia/hdlr, 16 bytes into the hdlr
// (header, version and flags, pre_defined). Zeros when any of it is missing.
void ReadTrackHandler(const CBox* pBox, CByteReader* pReader, char* pHandler)
{
    std::memset(pHandler, 0, 4);
    const CBox* pTrak = pBox;
    while (pTrak && !(pTrak->GetParent() && IsType(pTrak->GetTypeBytes(), "trak"))) pTrak = pTrak->GetParent();
    const CBox* pHdlr = FindChild(FindChild(pTrak, "mdia"), "hdlr");
    if (!pHdlr || !pReader) return;
    int64_t nAt = (int64_t)pHdlr->GetOffset() + 16;
    if (nAt + 4 > (int64_t)pHdlr->GetOffset() + pHdlr->GetSize() || nAt + 4 > pReader->GetSize()) return;
    char b[4];
    if (pReader->ReadAt(nAt, b, 4) == 4) std::memcpy(pHandler, b, 4);
}

}  // namespace

FIELD_BOX MakeFieldBox(const CBox* pBox, CByteReader* pReader)
{
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    if (!pBox) return box;
    std::memcpy(box.type, pBox->GetTypeBytes(), 4);
    box.nOffset = pBox->GetOffset();
    box.nSize = pBox->GetSize();
    box.nHeaderSize = 8;
    // The root stands for the file, not for a box: its children have no parent box.
    const CBox* pParent = pBox->GetParent();
    if (pParent && pParent->GetParent()) std::memcpy(box.parent, pParent->GetTypeBytes(), 4);
    ReadTrackHandler(pBox, pReader, box.handler);
    return box;
}
