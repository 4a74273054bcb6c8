// SPDX-License-Identifier: Apache-2.0
#include "framework/VirtualKeys.h"

#include <Qt>

#include "framework/Resources.h"

namespace {
struct CKeyPair {
    UINT nVirtual;
    int nQt;
};
// Letters, digits and F1 to F12 follow by range; the rest one by one. The
// first pair of a virtual key is the Qt key it becomes.
constexpr CKeyPair s_keys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_RETURN, Qt::Key_Enter},   {VK_SHIFT, Qt::Key_Shift},   {VK_CONTROL, Qt::Key_Control},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_LEFT, Qt::Key_Left},     {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},    {VK_DOWN, Qt::Key_Down},     {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
};
}  // namespace

UINT AfxVirtualKeyFromQt(int nQtKey)
{
    if ((nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z) || (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9))
        return (UINT)nQtKey;
    if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F12) return VK_F1 + (UINT)(nQtKey - Qt::Key_F1);
    for (const CKeyPair& k : s_keys)
        if (k.nQt == nQtKey) return k.nVirtual;
    return 0;
}

int AfxQtKeyFromVirtual(UINT nVirtualKey)
{
    if ((nVirtualKey >= 'A' && nVirtualKey <= 'Z') || (nVirtualKey >= '0' && nVirtualKey <= '9'))
        return (int)nVirtualKey;
    if (nVirtualKey >= VK_F1 && nVirtualKey < VK_F1 + 12u) return Qt::Key_F1 + (int)(nVirtualKey - VK_F1);
    for (const CKeyPair& k : s_keys)
        if (k.nVirtual == nVirtualKey) return k.nQt;
    return 0;
}
