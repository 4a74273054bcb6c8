// SPDX-License-Identifier: Apache-2.0
// Virtual keys and Qt's keys: one table both ways, so every key that a key
// message reports can also be an accelerator's.
#include <gtest/gtest.h>

#include <Qt>

#include "framework/Resources.h"
#include "framework/VirtualKeys.h"

namespace {

// Pairs of a virtual key code and a Qt key, each converted in both directions by one parameterised
// test. A pair belongs in the list only if it is one to one. Keys that share a virtual key with
// another, or have no counterpart, are checked in the plain test at the end, where zero means no
// key.
struct KeyCase {
    UINT nVirtual;
    int nQt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* pOut) { *pOut << "virtual key " << c.nVirtual; }

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, GoesBothWays)
{
    EXPECT_EQ(AfxVirtualKeyFromQt(GetParam().nQt), GetParam().nVirtual);
    EXPECT_EQ(AfxQtKeyFromVirtual(GetParam().nVirtual), GetParam().nQt);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(KeyCase{'A', Qt::Key_A}, KeyCase{'Z', Qt::Key_Z}, KeyCase{'0', Qt::Key_0},
                      KeyCase{'9', Qt::Key_9}, KeyCase{VK_F1, Qt::Key_F1}, KeyCase{VK_F6, Qt::Key_F6},
                      KeyCase{VK_F1 + 11u, Qt::Key_F12}, KeyCase{VK_BACK, Qt::Key_Backspace},
                      KeyCase{VK_TAB, Qt::Key_Tab}, KeyCase{VK_RETURN, Qt::Key_Return},
                      KeyCase{VK_ESCAPE, Qt::Key_Escape}, KeyCase{VK_INSERT, Qt::Key_Insert},
                      KeyCase{VK_DELETE, Qt::Key_Delete}, KeyCase{VK_LEFT, Qt::Key_Left},
                      KeyCase{VK_UP, Qt::Key_Up}, KeyCase{VK_RIGHT, Qt::Key_Right},
                      KeyCase{VK_DOWN, Qt::Key_Down}, KeyCase{VK_SHIFT, Qt::Key_Shift},
                      KeyCase{VK_CONTROL, Qt::Key_Control}));

TEST(VirtualKeys, EnterIsReturnAndUnknownKeysAreNone)
{
    // The way back from VK_RETURN gives Key_Return, so Key_Enter could not pass as a two-way pair.
    EXPECT_EQ(AfxVirtualKeyFromQt(Qt::Key_Enter), (UINT)VK_RETURN);
    EXPECT_EQ(AfxVirtualKeyFromQt(Qt::Key_F13), 0u);
    EXPECT_EQ(AfxVirtualKeyFromQt(Qt::Key_Menu), 0u);
    // VK_F1 + 11 is F12, the last function key in the table, so one further gives none, just as
    // Key_F13 does above.
    EXPECT_EQ(AfxQtKeyFromVirtual(VK_F1 + 12u), 0);
    EXPECT_EQ(AfxQtKeyFromVirtual(0xFF), 0);
}

}  // namespace
