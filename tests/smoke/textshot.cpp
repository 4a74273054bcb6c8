// SPDX-License-Identifier: Apache-2.0
// Draws a text as the viewer draws a type, for the session tests to look for
// it on the screen: as the box map's label (the view's surface and its font)
// or as a tree bar row (the tree's font and colours). The picture is cut to
// the text's own pixels.
//
//     tessery_textshot label|row TEXT OUT.png
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>

#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/ImageDC.h"
#include "framework/QtConvert.h"
#include "framework/WndTypes.h"

namespace {
// The smallest part of the image holding every pixel unlike the corner's.
QImage Trimmed(const QImage& img)
{
    QRgb bg = img.pixel(0, 0);
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != bg) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
    return r < 0 ? img : img.copy(l, t, r - l + 1, b - t + 1);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessery_textshot label|row TEXT OUT.png\n");
        return 2;
    }
    CString strText(argv[2]);
    QImage img;
    if (std::strcmp(argv[1], "label") == 0) {
        CImageDC dc(200, 60);
        CRect rc(10, 10, 10, 10);
        dc.DrawText(strText, &rc, DT_CALCRECT);
        dc.DrawText(strText, &rc, DT_BOTTOM);
        img = dc.GetImage();
    } else {
        img = QImage(300, 60, QImage::Format_RGB32);
        img.fill(ToQColor(GetSysColor(COLOR_WINDOW)));
        QPainter painter(&img);
        painter.setFont(GetStockFont(DEFAULT_GUI_FONT)->GetQFont());
        painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
        painter.drawText(QRect(10, 10, 280, 40), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(strText));
    }
    return Trimmed(img).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
