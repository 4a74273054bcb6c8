// SPDX-License-Identifier: Apache-2.0
#include "framework/TextLayout.h"

#include <QFontMetrics>
#include <QImage>

#include "framework/Font.h"

namespace {

// Measured against an image, the kind of device that is drawn on, so that
// metrics never depend on which screen happens to be attached.
const QPaintDevice* MeasureDevice()
{
    static const QImage s_image(1, 1, QImage::Format_RGB32);
    return &s_image;
}

// "a\r\n\nb" gives "a", "" and "b". With bSingleLine the breaks are dropped and the parts join up,
// so even an empty string yields one line.
std::vector<QString> SplitLines(const QString& str, bool bSingleLine)
{
    std::vector<QString> vec;
    QString strLine;
    for (int i = 0; i < str.size(); ++i) {
        QChar ch = str.at(i);
        if (ch != u'\n' && ch != u'\r') {
            strLine += ch;
            continue;
        }
        if (bSingleLine)
            continue;
        if (ch == u'\r' && i + 1 < str.size() && str.at(i + 1) == u'\n')
            ++i;
        vec.push_back(strLine);
        strLine.clear();
    }
    if (bSingleLine || !strLine.isEmpty())
        vec.push_back(strLine);
    return vec;
}

}  // namespace

// A font set in points reports a pixel size of -1 and is converted here. One already in pixels
// keeps its size, so preparing a prepared font changes nothing.
QFont CTextLayout::PrepareFont(const QFont& font)
{
    QFont f(font);
    if (f.pixelSize() <= 0)
        f.setPixelSize(FontPointsToPixels(f.pointSizeF()));
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoAntialias));
    return f;
}

QString CTextLayout::StripPrefixes(const QString& str, std::vector<int>* pUnderline)
{
    QString strOut;
    strOut.reserve(str.size());
    for (int i = 0; i < str.size(); ++i) {
        QChar ch = str.at(i);
        if (ch != u'&') {
            strOut += ch;
            continue;
        }
        if (++i >= str.size())
            break;  // a trailing prefix shows nothing
        // The index is taken before the character is appended, so it is that character's place in
        // the output: "E&xit" gives "Exit" with index 1, while "&&" records none.
        if (str.at(i) != u'&' && pUnderline)
            pUnderline->push_back(strOut.size());
        strOut += str.at(i);
        // Both halves of a surrogate pair go out together; the recorded index is that of the high
        // half.
        if (str.at(i).isHighSurrogate() && i + 1 < str.size())
            strOut += str.at(++i);
    }
    return strOut;
}

CTextLayout::CTextLayout(const QFont& font, const QString& strText, UINT nFormat)
    : m_font(PrepareFont(font)), m_nFormat(nFormat)
{
    QFontMetrics fm(m_font, MeasureDevice());
    m_nAscent = fm.ascent();
    m_nLineHeight = fm.height();
    int nWidest = 0;
    for (const QString& strLine : SplitLines(strText, (nFormat & DT_SINGLELINE) != 0)) {
        CTextLine line;
        if (nFormat & DT_NOPREFIX)
            line.m_strText = strLine;
        else
            line.m_strText = StripPrefixes(strLine, &line.m_vecUnderline);
        line.m_nWidth = fm.horizontalAdvance(line.m_strText);
        nWidest = qMax(nWidest, line.m_nWidth);
        m_vecLines.push_back(std::move(line));
    }
    m_sizeExtent = CSize(nWidest, m_nLineHeight * (int)m_vecLines.size());
}

// Text wider than rc gets a negative offset, so it sticks out on both sides when centred and on
// the left when right-aligned. A width of 41 in a rectangle 100 wide, centred, starts 29 from the
// left.
CPoint CTextLayout::GetLinePos(size_t nLine, const CRect& rc) const
{
    int nWidth = nLine < m_vecLines.size() ? m_vecLines[nLine].m_nWidth : 0;
    int x = rc.left;
    if (m_nFormat & DT_CENTER)
        x = rc.left + (rc.Width() - nWidth) / 2;
    else if (m_nFormat & DT_RIGHT)
        x = rc.right - nWidth;
    int y = rc.top + m_nLineHeight * (int)nLine;
    if (m_nFormat & DT_SINGLELINE) {
        if (m_nFormat & DT_VCENTER)
            y = rc.top + (rc.Height() - m_nLineHeight) / 2;
        else if (m_nFormat & DT_BOTTOM)
            y = rc.bottom - m_nLineHeight;
    }
    return CPoint(x, y);
}

CRect CTextLayout::GetUnderlineRect(size_t nLine, int nIndex, CPoint ptLine) const
{
    if (nLine >= m_vecLines.size())
        return CRect();
    const QString& str = m_vecLines[nLine].m_strText;
    if (nIndex < 0 || nIndex >= str.size())
        return CRect();
    int nLength = str.at(nIndex).isHighSurrogate() && nIndex + 1 < str.size() ? 2 : 1;
    QFontMetrics fm(m_font, MeasureDevice());
    // Both edges come from measuring the text up to them, not the character alone, so that the
    // line sits where the drawn run puts the character.
    int x0 = ptLine.x + fm.horizontalAdvance(str.left(nIndex));
    int x1 = ptLine.x + fm.horizontalAdvance(str.left(nIndex + nLength));
    int nThick = qMax(1, fm.lineWidth());
    int y = ptLine.y + m_nAscent + qMax(1, fm.underlinePos());
    // The underline is kept within its own line's height: with ascent 12, height 15, position 3
    // and thickness 1 it would start at 15, so it moves up to 14.
    if (y + nThick > ptLine.y + m_nLineHeight)
        y = ptLine.y + m_nLineHeight - nThick;
    return CRect(x0, y, x1, y + nThick);
}
