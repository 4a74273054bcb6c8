// SPDX-License-Identifier: Apache-2.0
// An MDI application with the program's resources, document and view and a
// test child frame, for the embedded-object tests: the embedding layer is
// started, settings live in a temporary folder, message boxes and dialogs are
// answered headless.
#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "framework/MDIFrameWnd.h"
#include "tests/framework/TestUiSeam.h"
#include "framework/WinApp.h"

class CMyTesseryDoc;
class CMyTesseryView;
class CMyTesseryCntrItem;

class COleTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(COleTestChild)
};

struct COleAppFixture : ::testing::Test {
    CTestUiSeam m_seam;
    QTemporaryDir m_dir;
    std::unique_ptr<CWinApp> m_pApp;
    CMDIFrameWnd* m_pFrame = nullptr;
    std::vector<std::string>& m_messages = m_seam.m_messages;   // message boxes shown
    std::vector<std::string> m_listed;     // the types the last insert dialog listed

    void SetUp() override;
    void TearDown() override;

    CMyTesseryDoc* NewDocument();
    CMyTesseryDoc* OpenFile(const std::string& bytes);
    CMyTesseryView* ActiveView() const;
    // The insert dialog will choose the type named pszName and press OK
    // (null: press Cancel).
    void AnswerInsertDialog(const char* pszName);
    // Inserts the type through command 57856 in the active window.
    CMyTesseryCntrItem* Insert(const char* pszName);
    // A command through the main frame's routing.
    void Command(UINT nID);
    // The titles of the main frame's menu bar.
    std::vector<std::string> MenuTitles() const;
    // The text of the note's editor in the item's window.
    static std::string EditorText(CMyTesseryCntrItem* pItem);
    static void TypeInto(CMyTesseryCntrItem* pItem, const char* pszText);
};
