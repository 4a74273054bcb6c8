#include "MapOutput.h"

#include <QImage>

#include "Box.h"
#include "MyTesseryView.h"
#include "ImageDC.h"
#include "RecordingDC.h"
#include "BoxCursor.h"
#include "TypeText.h"

void WriteMap(std::FILE* pOut, const CBox* pRoot, int cx, int cy)
{
    // The view draws the boxes depth first in list order, as the cursor visits
    // them, each as its rectangle, its label frame and its label text.
    CBoxCursor cursor(pRoot);
    CRect rcBox;
    int nRectangles = 0;
    std::string strLine;
    CRecordingDC dc;
    dc.SetCallSink([&](const CDCCall& call) {
        if (call.m_op == DCOp::Rectangle) {
            if (nRectangles++ % 2 == 0) rcBox = call.m_rc;
            return;
        }
        if (call.m_op != DCOp::DrawText || (call.m_nFormat & DT_CALCRECT)) return;
        const CBox* p = cursor.Next();
        if (!p) return;
        strLine = cursor.GetPath();
        strLine += '\t';
        AppendEscapedType(strLine, p->GetType());
        std::fprintf(pOut, "%s\t%d\t%d\t%d\t%d\t%d\t%d\n", strLine.c_str(), rcBox.left, rcBox.top, rcBox.right,
                     rcBox.bottom, call.m_rc.Width(), call.m_rc.Height());
    });
    CRect rc(0, 0, cx, cy);
    CMyTesseryView::DrawBox(&dc, pRoot, &rc);
    dc.FlushCalls();
}

bool WritePng(const std::string& strPath, const CBox* pRoot, int nBoxCount, int cx, int cy,
              std::string* pstrError)
{
    CImageDC dc(cx, cy);
    CMyTesseryView::DrawPicture(&dc, nBoxCount, pRoot, CRect(0, 0, cx, cy), true);
    if (!dc.GetImage().save(QString::fromStdString(strPath), "PNG")) {
        if (pstrError) *pstrError = "cannot write the image";
        return false;
    }
    return true;
}
