// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/Resources.h"

// The registries keep tables by pointer under their ids; a later table with
// the same id replaces the earlier one. Ids here are far from the application's.
TEST(ResourceRegistry, FindsByIdAndLaterRegistrationWins)
{
    static const AFX_MENU menuA{9001, {}}, menuB{9001, {}};
    static const AFX_ACCEL_TABLE accelA{9001, {}}, accelB{9001, {}};
    static const AFX_TOOLBAR barA{9001, 16, 15, {}, nullptr}, barB{9001, 16, 15, {}, nullptr};
    static const AFX_ICON iconA{9001, {}}, iconB{9001, {}};
    static const AFX_DIALOG dlgA{9001, 0, 0, 0, 10, 10, "", "", 9, {}}, dlgB{9001, 0, 0, 0, 10, 10, "", "", 9, {}};

    EXPECT_EQ(AfxFindMenu(9001), nullptr);
    EXPECT_EQ(AfxFindDialog(9001), nullptr);

    AfxRegisterMenu(&menuA);
    AfxRegisterAccelTable(&accelA);
    AfxRegisterToolBar(&barA);
    AfxRegisterIcon(&iconA);
    AfxRegisterDialog(&dlgA);
    EXPECT_EQ(AfxFindMenu(9001), &menuA);
    EXPECT_EQ(AfxFindAccelTable(9001), &accelA);
    EXPECT_EQ(AfxFindToolBar(9001), &barA);
    EXPECT_EQ(AfxFindIcon(9001), &iconA);
    EXPECT_EQ(AfxFindDialog(9001), &dlgA);

    AfxRegisterMenu(&menuB);
    AfxRegisterAccelTable(&accelB);
    AfxRegisterToolBar(&barB);
    AfxRegisterIcon(&iconB);
    AfxRegisterDialog(&dlgB);
    EXPECT_EQ(AfxFindMenu(9001), &menuB);
    EXPECT_EQ(AfxFindAccelTable(9001), &accelB);
    EXPECT_EQ(AfxFindToolBar(9001), &barB);
    EXPECT_EQ(AfxFindIcon(9001), &iconB);
    EXPECT_EQ(AfxFindDialog(9001), &dlgB);

    // Each type has its own registry: the same id names different tables.
    EXPECT_EQ(AfxFindMenu(9002), nullptr);
    AfxRegisterMenu(nullptr);   // ignored
    EXPECT_EQ(AfxFindMenu(9001), &menuB);
}
