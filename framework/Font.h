// SPDX-License-Identifier: Apache-2.0
// CFont: a font object for CDC::SelectObject, wrapping a QFont.
//
// Stock fonts (GetStockFont):
//   SYSTEM_FONT      the font a window's paint context starts with; it follows
//                    the application font (QGuiApplication::font()), also when
//                    that changes later. AfxGetSystemFont() returns the same object.
//   DEFAULT_GUI_FONT the desktop's general user-interface font
//                    (QFontDatabase::GeneralFont), for controls and bars.
//   ANSI_FIXED_FONT  the desktop's fixed-pitch font (QFontDatabase::FixedFont).
// Stock fonts live for the whole run and must not be changed.
#pragma once
#include <QFont>

#include "framework/WinTypes.h"

constexpr int ANSI_FIXED_FONT = 11, SYSTEM_FONT = 13, DEFAULT_GUI_FONT = 17;
constexpr int FW_NORMAL = 400, FW_BOLD = 700;

class CFont {
public:
    CFont() = default;
    explicit CFont(const QFont& font) : m_font(font), m_bCreated(true) {}

    // nPointSize in tenths of a point, as the class library has it (90 = 9 pt).
    // Converted to pixels at the screen's logical resolution.
    BOOL CreatePointFont(int nPointSize, const char* pszFaceName);
    // nHeight in pixels: negative gives the character (em) height, positive the
    // cell height (ascent + descent), 0 the application font's size. A null or
    // empty face keeps the application font's family.
    BOOL CreateFont(int nHeight, const char* pszFaceName, int nWeight = FW_NORMAL,
                    BOOL bItalic = FALSE);
    void SetQFont(const QFont& font);

    // The font to draw with; the application font for a font not yet created.
    QFont GetQFont() const;
    bool IsCreated() const { return m_bCreated || m_bFollowsApp; }

    // Marks a stock font that always answers the current application font.
    static CFont MakeApplicationFont();

private:
    QFont m_font;
    bool m_bCreated = false;
    bool m_bFollowsApp = false;
};

// Points to pixels at the screen's logical resolution (96 per inch without a screen).
int FontPointsToPixels(double dPoints);

// The system font of a window's paint context (the application font).
CFont* AfxGetSystemFont();
// One of the stock fonts above; null for another index.
CFont* GetStockFont(int nIndex);
