// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: the box map of any bytes, under both rule sets, both
// pictures (the specified one and the byte map) laid out and drawn, with their
// shortcuts, on a recording surface and on pixels, and hit by the mouse.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "boxmodel/Box.h"
#include "document/BoxMap.h"
#include "document/BoxMapHitTest.h"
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
    for (EBoxMapKind eKind : {EBoxMapKind::Nested, EBoxMapKind::Bytes}) {
        for (bool bSkip : {false, true}) {
            BOXMAP_OPTIONS options;
            options.bSkipInvisible = bSkip;
            options.eKind = eKind;
            DrawBoxMap(&dc, pRoot, CRect(0, 0, 640, 480), options);
        }
        for (CPoint pt : {CPoint(0, 0), CPoint(320, 240), CPoint(639, 479), CPoint(17, 400)}) {
            BOXMAP_HIT hit = HitTestBoxMap(&dc, pRoot, CRect(0, 0, 640, 480), pt, eKind);
            if (hit.pBox && !hit.rcHold.PtInRect(pt)) __builtin_trap();
            (void)DescribeBoxTip(hit, pRoot->GetSize64());
        }
        CImageDC image(48, 32);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = true;
        options.eKind = eKind;
        DrawBoxPicture(&image, nCount, pRoot, CRect(0, 0, 48, 32), options);
    }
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
