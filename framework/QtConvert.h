// SPDX-License-Identifier: Apache-2.0
// Conversions between our value types and Qt's, written once here. QRect's
// right() and bottom() are inclusive, so always go through width and height.
#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

inline QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
inline CRect FromQRect(const QRect& r)
{
    return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}
inline QPoint ToQPoint(const CPoint& pt) { return QPoint(pt.x, pt.y); }
inline CPoint FromQPoint(const QPoint& pt) { return CPoint(pt.x(), pt.y()); }

// COLORREF is 0x00BBGGRR, QRgb is 0xAARRGGBB; the alpha of a COLORREF is opaque.
inline QRgb ToQRgb(COLORREF cr) { return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
inline COLORREF FromQRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }
inline QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

inline QString ToQString(const CString& str) { return QString::fromUtf8(str.GetString(), str.GetLength()); }
// nCount bytes of UTF-8, or up to the terminating zero when negative.
inline QString ToQString(const char* psz, int nCount)
{
    if (!psz)
        return QString();
    return QString::fromUtf8(psz, nCount < 0 ? -1 : nCount);
}
inline CString FromQString(const QString& str) { return CString(str.toUtf8().toStdString()); }
