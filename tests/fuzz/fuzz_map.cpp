// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: the box map of any bytes, under both rule sets, laid out
// and drawn, with its shortcuts, on a recording surface and on pixels.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "boxmodel/Box.h"
#include "document/BoxMap.h"
#include "framework/ImageDC.h"
#include "boxmodel/MemoryByteSource.h"
#include "framework/RecordingDC.h"
#include "boxmodel/ScanFile.h"

namespace {

void Draw(const CBox* pRoot, int32_t nCount)
{
    // Labels of a fixed size per character: no font work in the loop.
    CRecordingDC dc([](const CString& str) { return CSize(7 * str.GetLength(), 13); });
    dc.SetCallSink([](const CDCCall&) {});
    CRect rcClip(0, 0, 640, 480);
    dc.IntersectClipRect(&rcClip);
    for (bool bSkip : {false, true}) {
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pRoot, CRect(0, 0, 640, 480), options);
    }
    CImageDC image(48, 32);
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = true;
    DrawBoxPicture(&image, nCount, pRoot, CRect(0, 0, 48, 32), options);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*pArgc, *pArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CMemoryByteSource source(pData, nSize);
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        SCAN_RESULT scan = ScanFile(source, eRules);
        if (!scan.Succeeded()) __builtin_trap();
        Draw(scan.pTree->GetRoot(), (int32_t)scan.pTree->GetBoxCount());
    }
    return 0;
}
