// SPDX-License-Identifier: Apache-2.0
// CTextLayout: the one place where DrawText's text is measured and placed, so
// that every surface (pixels or recording) gives the same sizes.
//
// Rules, as the window system's DrawText has them:
// - Without DT_SINGLELINE the text breaks at "\r\n", '\n' and '\r'; a break at
//   the very end starts no further line, so an empty text has no lines. With
//   DT_SINGLELINE there is always one line and break characters are dropped.
// - Unless DT_NOPREFIX, '&' is a mnemonic prefix: it is hidden and the next
//   character is underlined; "&&" shows one '&'; a '&' ending a line shows nothing.
// - Width is the widest line's horizontal advance; each line is the font's
//   height (ascent + descent) tall, with no extra leading between lines.
// - DT_CENTER and DT_RIGHT align each line within the rectangle; DT_VCENTER and
//   DT_BOTTOM only apply with DT_SINGLELINE, otherwise the text starts at the top.
#pragma once
#include <vector>

#include <QFont>
#include <QString>

#include "framework/Geometry.h"
#include "framework/WinTypes.h"

struct CTextLine {
    QString m_strText;                // as shown, prefixes removed
    std::vector<int> m_vecUnderline;  // indexes into m_strText of underlined characters
    int m_nWidth = 0;                 // horizontal advance in pixels
};

class CTextLayout {
public:
    CTextLayout(const QFont& font, const QString& strText, UINT nFormat);

    // The font exactly as measured and drawn: aliased, sized in pixels.
    static QFont PrepareFont(const QFont& font);
    // Removes mnemonic prefixes from one line; pUnderline (may be null)
    // receives the indexes of the characters to underline.
    static QString StripPrefixes(const QString& str, std::vector<int>* pUnderline);

    const QFont& GetFont() const { return m_font; }
    int GetAscent() const { return m_nAscent; }
    int GetLineHeight() const { return m_nLineHeight; }
    const std::vector<CTextLine>& GetLines() const { return m_vecLines; }
    // Width of the widest line, height of all lines.
    CSize GetExtent() const { return m_sizeExtent; }
    // Top-left corner of line nLine when the text is drawn into rc.
    CPoint GetLinePos(size_t nLine, const CRect& rc) const;
    // The underline of character nIndex of line nLine, drawn at ptLine.
    CRect GetUnderlineRect(size_t nLine, int nIndex, CPoint ptLine) const;

private:
    QFont m_font;
    UINT m_nFormat;
    int m_nAscent = 0;
    int m_nLineHeight = 0;
    std::vector<CTextLine> m_vecLines;
    CSize m_sizeExtent;
};
