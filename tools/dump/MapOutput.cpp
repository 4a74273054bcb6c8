#include "MapOutput.h"

#include <QImage>

#include "Box.h"
#include "BoxMap.h"
#include "BoxMapLayout.h"
#include "BoxPath.h"
#include "ImageDC.h"
#include "RecordingDC.h"
#include "TypeText.h"

namespace {

// A line per box as the layout places it.
class CMapLister final : public CBoxMapSink {
public:
    explicit CMapLister(std::FILE* pOut) : m_pOut(pOut) {}
    void OnBox(const BOXMAP_BOX& box) override
    {
        m_strLine = m_path.Enter(box.nDepth, box.nIndex);
        m_strLine += '\t';
        AppendEscapedType(m_strLine, box.pBox->GetType());
        std::fprintf(m_pOut, "%s\t%d\t%d\t%d\t%d\t%d\t%d\n", m_strLine.c_str(), box.rcBox.left, box.rcBox.top,
                     box.rcBox.right, box.rcBox.bottom, box.rcLabel.Width(), box.rcLabel.Height());
    }

private:
    std::FILE* m_pOut;
    CBoxPathText m_path;
    std::string m_strLine;
};

}  // namespace

void WriteMap(std::FILE* pOut, const CBox* pRoot, int cx, int cy)
{
    // Labels are measured with the application font, as the viewer measures them.
    CRecordingDC dc;
    dc.SetCallSink([](const CDCCall&) {});
    CMapLister lister(pOut);
    LayOutBoxMap(&dc, pRoot, CRect(0, 0, cx, cy), lister);
}

bool WritePng(const std::string& strPath, const CBox* pRoot, int nBoxCount, int cx, int cy,
              std::string* pstrError)
{
    CImageDC dc(cx, cy);
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = true;   // what cannot show is not drawn; the pixels are the same
    DrawBoxPicture(&dc, nBoxCount, pRoot, CRect(0, 0, cx, cy), options);
    if (!dc.GetImage().save(QString::fromStdString(strPath), "PNG")) {
        if (pstrError) *pstrError = "cannot write the image";
        return false;
    }
    return true;
}
