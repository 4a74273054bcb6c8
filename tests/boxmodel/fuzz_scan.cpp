// libFuzzer target: any bytes must scan, and free, without a fault.
#include <cstddef>
#include <cstdint>

#include "Box.h"
#include "BoxParser.h"
#include "BoxWalk.h"
#include "MemoryByteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CMemoryByteSource source(pData, nSize);
    CBoxParser parser(&source);
    CBox* pRoot = parser.BuildTree();
    if (CountDescendants(pRoot) != parser.GetBoxCount()) __builtin_trap();
    if (pRoot->GetFirstChild()) (void)pRoot->FindByPath(pRoot->GetFirstChild()->GetPath().c_str());
    delete pRoot;
    return 0;
}
