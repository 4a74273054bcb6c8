// SPDX-License-Identifier: Apache-2.0
// The runtime classes that the test application relies on.
#include "tests/framework/AppFixture.h"

TEST(RuntimeClass, CreatesAndKnowsItsBases)
{
    CObject* p = RUNTIME_CLASS(CTestView)->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CTestView");
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);   // abstract: not dynamic
    // The view never got a window, so it is deleted directly here instead of through
    // DestroyWindow.
    delete p;
}
