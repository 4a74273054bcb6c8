// SPDX-License-Identifier: Apache-2.0
#include "framework/Font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Builds the QFonts behind CFont in pixel sizes and hands out the shared stock fonts. Both
// creators start from the application font, change what was asked and store the result through
// SetQFont. GetQFont answers that stored font, or the application font of the moment for a
// follower or a font not yet created.
QFont BaseFont(const char* pszFaceName)
{
    QFont font = QGuiApplication::font();
    if (pszFaceName && *pszFaceName)
        font.setFamily(QString::fromUtf8(pszFaceName));
    return font;
}

}  // namespace

int FontPointsToPixels(double dPoints)
{
    double dDpi = 96.0;
    if (qGuiApp) {
        if (const QScreen* pScreen = QGuiApplication::primaryScreen())
            dDpi = pScreen->logicalDotsPerInchY();
    }
    // 9 points at 96 per inch give 9 * 96 / 72 = 12 pixels. The result stays at 1 or more, because
    // Qt refuses a pixel size of 0.
    int nPixels = qRound(dPoints * dDpi / 72.0);
    return nPixels > 0 ? nPixels : 1;
}

BOOL CFont::CreatePointFont(int nPointSize, const char* pszFaceName)
{
    if (nPointSize <= 0)
        return FALSE;
    QFont font = BaseFont(pszFaceName);
    font.setPixelSize(FontPointsToPixels(nPointSize / 10.0));
    SetQFont(font);
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, const char* pszFaceName, int nWeight, BOOL bItalic)
{
    QFont font = BaseFont(pszFaceName);
    font.setWeight(nWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    font.setItalic(bItalic != FALSE);
    if (nHeight < 0) {
        font.setPixelSize(-nHeight);
    } else if (nHeight > 0) {
        // A cell height: shrink the em size until ascent + descent fits.
        int nEm = nHeight;
        font.setPixelSize(nEm);
        int nCell = QFontMetrics(font).height();
        if (nCell > nHeight) {
            // With nHeight 20 and a measured cell of 24, the em becomes 20 * 20 / 24 = 16.
            nEm = qMax(1, nEm * nHeight / nCell);
            font.setPixelSize(nEm);
            // Font metrics do not scale exactly, so the estimate may still be too tall; at most
            // four steps of one pixel correct it.
            for (int i = 0; i < 4 && nEm > 1 && QFontMetrics(font).height() > nHeight; ++i)
                font.setPixelSize(--nEm);
        }
    }
    SetQFont(font);
    return TRUE;
}

void CFont::SetQFont(const QFont& font)
{
    m_font = font;
    m_bCreated = true;
    // A font set explicitly stops following the application font.
    m_bFollowsApp = false;
}

QFont CFont::GetQFont() const
{
    if (m_bFollowsApp || !m_bCreated)
        return QGuiApplication::font();
    return m_font;
}

CFont CFont::MakeApplicationFont()
{
    CFont font;
    font.m_bFollowsApp = true;
    return font;
}

CFont* AfxGetSystemFont()
{
    static CFont s_font = CFont::MakeApplicationFont();
    return &s_font;
}

CFont* GetStockFont(int nIndex)
{
    switch (nIndex) {
    case SYSTEM_FONT:
        return AfxGetSystemFont();
    case DEFAULT_GUI_FONT: {
        static CFont s_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return &s_font;
    }
    case ANSI_FIXED_FONT: {
        static CFont s_font(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return &s_font;
    }
    default:
        return nullptr;
    }
}
