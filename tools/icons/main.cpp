// SPDX-License-Identifier: Apache-2.0
// tessery-icons OUTDIR NAME SIZE...: icon 128 as OUTDIR/SIZExSIZE/apps/NAME.png
// for each size, the layout of an icon theme.
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "tools/icons/IconRender.h"
#include "res/ResourceParts.h"
#include "framework/Resources.h"
#include "res/resource.h"

// Writes one icon as PNG files, one per size on the command line, into a folder per size. It
// checks the arguments, looks the icon up, then renders and saves in turn; the first failure ends
// the run with status 1, and files already written stay.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tessery-icons OUTDIR NAME SIZE...\n");
        return 2;
    }
    RegisterAppIcons();
    const AFX_ICON* pIcon = AfxFindIcon(IDR_MAINFRAME);
    if (!pIcon) {
        std::fprintf(stderr, "tessery-icons: icon %u is not drawn\n", IDR_MAINFRAME);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // Text that is no number gives 0, for which RenderIcon returns a null image, reported
        // below.
        const int nSize = std::atoi(argv[i]);
        QImage image = RenderIcon(*pIcon, nSize);
        // The single size argument fills both %2 places: 48 gives 48x48.
        const QString strDir = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(nSize);
        const QString strFile = strDir + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        if (image.isNull() || !QDir().mkpath(strDir) || !image.save(strFile, "PNG")) {
            std::fprintf(stderr, "tessery-icons: %s: cannot write an icon of size '%s'\n",
                         strFile.toLocal8Bit().constData(), argv[i]);
            return 1;
        }
    }
    return 0;
}
