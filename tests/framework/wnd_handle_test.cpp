// SPDX-License-Identifier: Apache-2.0
// Windows found by their handles: a handle kept after its window went finds
// nothing, also when a new window has been made at the same address; a bar's
// dock site held the same way reads null once its frame went.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <new>

#include "tests/framework/BarTestSupport.h"

namespace {
// Windows made in place in one piece of storage, so the second one has the
// address of the first.
template <class T>
struct CSameAddress {
    alignas(T) unsigned char m_storage[sizeof(T)];
    T* Make() { return new (m_storage) T; }
    static void Unmake(T* p)
    {
        if (p->m_hWnd) p->DestroyWindow();
        p->~T();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A frame that leaves its deletion to the test.
class CKeptFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

BOOL CreateTop(CWnd* pWnd, const char* pszName)
{
    return pWnd->CreateEx(0, nullptr, pszName, WS_OVERLAPPED, 0, 0, 80, 60, nullptr, 0);
}
}  // namespace

TEST(WndHandle, AHandleOfAWindowThatWentFindsNothingAtTheSameAddress)
{
    CSameAddress<CWnd> place;
    CWnd* pFirst = place.Make();
    ASSERT_TRUE(CreateTop(pFirst, "first"));
    HWND hFirst = pFirst->m_hWnd;
    EXPECT_EQ(CWnd::FromHandle(hFirst), pFirst);
    CSameAddress<CWnd>::Unmake(pFirst);

    CWnd* pSecond = place.Make();
    ASSERT_EQ(static_cast<void*>(pSecond), static_cast<void*>(pFirst));
    ASSERT_TRUE(CreateTop(pSecond, "second"));
    EXPECT_NE(pSecond->m_hWnd, hFirst);
    EXPECT_EQ(CWnd::FromHandle(hFirst), nullptr);
    EXPECT_EQ(CWnd::FromHandle(pSecond->m_hWnd), pSecond);
    CSameAddress<CWnd>::Unmake(pSecond);
}

TEST(WndHandle, ADockSiteReadsNullOnceItsFrameWentEvenWithANewFrameInItsPlace)
{
    CFrameWnd* pHome = new CFrameWnd;   // deletes itself
    ASSERT_TRUE(pHome->Create(nullptr, "家", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CSameAddress<CKeptFrame> place;
    CKeptFrame* pFirst = place.Make();
    ASSERT_TRUE(pFirst->Create(nullptr, "第一", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CFixedBar bar;
    ASSERT_TRUE(bar.Create(pFirst, 123));
    ASSERT_EQ(bar.m_pDockSite, pFirst);
    // The bar lives on elsewhere while its frame goes.
    bar.SetParent(pHome);
    CSameAddress<CKeptFrame>::Unmake(pFirst);
    EXPECT_EQ(bar.m_pDockSite, nullptr);

    CKeptFrame* pSecond = place.Make();
    ASSERT_TRUE(pSecond->Create(nullptr, "第二", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    EXPECT_EQ(bar.m_pDockSite, nullptr);
    EXPECT_NE(bar.GetDockingFrame(), pSecond);
    bar.DestroyWindow();
    CSameAddress<CKeptFrame>::Unmake(pSecond);
    pHome->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
