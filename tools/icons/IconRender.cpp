// SPDX-License-Identifier: Apache-2.0
#include "tools/icons/IconRender.h"

#include "framework/Resources.h"

namespace {

// Picks the best stored image of an icon and brings it to the size asked for. The pixels are
// wrapped without copying at first, so the deep copy is what lets the result outlive the icon's
// own memory.
QImage ToImage(const AFX_ICON_IMAGE& img)
{
    return QImage(reinterpret_cast<const uchar*>(img.pPixels), img.nSize, img.nSize, img.nSize * 4,
                  QImage::Format_ARGB32)
        .copy();
}

}  // namespace

QImage RenderIcon(const AFX_ICON& icon, int nSize)
{
    const AFX_ICON_IMAGE* pWhole = nullptr;
    const AFX_ICON_IMAGE* pLargest = nullptr;
    for (const AFX_ICON_IMAGE& img : icon.images) {
        if (!img.pPixels || img.nSize <= 0) continue;
        if (!pLargest || img.nSize > pLargest->nSize) pLargest = &img;
        // For size 48 with images of 16 and 32, 16 divides evenly and wins over 32.
        if (nSize % img.nSize == 0 && (!pWhole || img.nSize > pWhole->nSize)) pWhole = &img;
    }
    const AFX_ICON_IMAGE* pSource = pWhole ? pWhole : pLargest;
    if (!pSource || nSize <= 0) return QImage();
    QImage image = ToImage(*pSource);
    if (pSource->nSize == nSize) return image;
    return image.scaled(nSize, nSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
