// SPDX-License-Identifier: Apache-2.0
// The real application started once for the tests, with settings in a
// temporary folder and the user played by one seam: message boxes answered
// and collected, dialogs run by what each test sets.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/TestUiSeam.h"

class CBoxTreeBar;
class CMainFrame;
class CMyTesseryDoc;
class CMyTesseryView;

class CAppTest : public ::testing::Test {
public:
    // The seam of the run; each test starts with no messages and no dialog answers.
    static CTestUiSeam& Seam();

protected:
    void SetUp() override;
    void TearDown() override;

    CMainFrame* Frame() const;
    CBoxTreeBar* TreeBar() const;
    CMyTesseryDoc* OpenSample(const char* pszName);
    CMyTesseryView* ActiveView() const;
    // Texts of the tree bar's items: top level, and below the first "root".
    std::vector<std::string> TopItems() const;
    std::vector<std::string> RootChildren() const;

    std::vector<std::string>& m_messages = Seam().m_messages;
};
