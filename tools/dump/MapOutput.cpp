// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/MapOutput.h"

#include <QBuffer>
#include <QImage>

#include "boxmodel/Box.h"
#include "boxmodel/BoxDamage.h"
#include "document/BoxMap.h"
#include "document/BoxMapLayout.h"
#include "boxmodel/BoxPath.h"
#include "tools/dump/DumpWriter.h"
#include "boxmodel/FileByteSource.h"
#include "framework/ImageDC.h"
#include "tools/dump/OutBuffer.h"
#include "framework/RecordingDC.h"
#include "tools/dump/SafeOutput.h"
#include "tools/dump/TypeText.h"

namespace {

// A line per box as the layout places it.
class CMapLister final : public CBoxMapSink {
public:
    CMapLister(std::FILE* pOut, const DUMP_STYLE& style) : m_out(pOut), m_style(style) {}
    void OnBox(const BOXMAP_BOX& box) override
    {
        // The path text comes from the depth and index of the box, with m_path kept from one call
        // to the next.
        m_out.Append(m_path.Enter(box.nDepth, box.nIndex));
        m_out.Append('\t');
        // The pointer is taken after the earlier appends because Room may move the buffer; nothing
        // may be appended until Commit has set the new end from the pointer that WriteEscapedType
        // returns.
        char* p = m_out.Room(16);
        m_out.Commit(WriteEscapedType(p, box.pBox->GetTypeBytes(), (size_t)box.pBox->GetTypeLength()));
        for (int n : {box.rcBox.left, box.rcBox.top, box.rcBox.right, box.rcBox.bottom, box.rcLabel.Width(),
                      box.rcLabel.Height()}) {
            m_out.Append('\t');
            m_out.Number(n);
        }
        // Lines have eight columns, or nine with the damage when bStandard is set.
        if (m_style.bStandard) {
            m_out.Append('\t');
            m_out.Append(DescribeDamage(box.pBox));
        }
        m_out.Append('\n');
        // Done flushes only once 65536 bytes have gathered; the remainder goes out when m_out is
        // destroyed.
        m_out.Done();
    }

private:
    COutBuffer m_out;
    DUMP_STYLE m_style;
    CBoxPathText m_path;
};

}  // namespace

void WriteMap(std::FILE* pOut, const CBox* pRoot, int cx, int cy, const DUMP_STYLE& style, bool bBytes)
{
    // Labels are measured with the application font, as the viewer measures them.
    CRecordingDC dc;
    dc.SetCallSink([](const CDCCall&) {});
    // The last lines are written when the lister is destroyed on return, so pOut must stay open
    // until then.
    CMapLister lister(pOut, style);
    BOXMAP_LAYOUT layout;
    layout.eKind = bBytes ? EBoxMapKind::Bytes : EBoxMapKind::Nested;
    LayOutBoxMap(&dc, pRoot, CRect(0, 0, cx, cy), lister, layout);
}

bool WritePng(const std::string& strPath, const CFileByteSource& input, const CBox* pRoot, int32_t nBoxCount,
              int cx, int cy, bool bBytes, std::string* pstrError)
{
    CSafeOutput output;
    // Opening the output first means that a refused name ends the call before any image is made or
    // drawn.
    if (!output.Begin(strPath, input.GetDescriptor(), pstrError)) return false;
    QImage image(cx, cy, QImage::Format_RGB32);
    if (image.isNull()) {
        *pstrError = "cannot make an image of " + std::to_string(cx) + "x" + std::to_string(cy) + ": out of memory";
        return false;
    }
    // QImage does not initialise its pixels, so without the fill any area left undrawn would hold
    // arbitrary values.
    image.fill(Qt::white);
    CImageDC dc(&image);
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = true;   // what cannot show is not drawn; the pixels are the same
    options.eKind = bBytes ? EBoxMapKind::Bytes : EBoxMapKind::Nested;
    DrawBoxPicture(&dc, nBoxCount, pRoot, CRect(0, 0, cx, cy), options);
    // Encoded in memory first: what reaches the file is a whole picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        *pstrError = "cannot encode the image as PNG";
        return false;
    }
    // Commit runs only if Write took all the bytes; otherwise the destructor of output drops the
    // temporary file.
    return output.Write(bytes.constData(), (size_t)bytes.size(), pstrError) && output.Commit(pstrError);
}
