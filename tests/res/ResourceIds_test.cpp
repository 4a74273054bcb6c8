// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "res/resource.h"

// Identifiers carry the values the class library and the window system use,
// so that resources, commands and strings meet under one number.
TEST(ResourceIds, HaveTheirStandardValues)
{
    struct Row { UINT nValue; UINT nExpected; const char* pszName; };
    // A number has to be unique only within its kind: the dialog IDD_ABOUTBOX and the message
    // IDP_OLE_INIT_FAILED are both 100 without conflict. The name is written out as text beside
    // each value because the macro or constant itself leaves only a number.
    const Row rows[] = {
        {IDR_MAINFRAME, 128, "IDR_MAINFRAME"}, {IDR_MYTESSTYPE, 129, "IDR_MYTESSTYPE"},
        {IDR_CNTR_INPLACE, 6, "IDR_CNTR_INPLACE"}, {IDD_ABOUTBOX, 100, "IDD_ABOUTBOX"},
        {IDD_BOXFILTER, 130, "IDD_BOXFILTER"}, {IDC_BOXTYPE, 1000, "IDC_BOXTYPE"},
        {IDP_OLE_INIT_FAILED, 100, "IDP_OLE_INIT_FAILED"}, {IDP_FAILED_TO_CREATE, 102, "IDP_FAILED_TO_CREATE"},
        {ID_CANCEL_EDIT_CNTR, 32768, "ID_CANCEL_EDIT_CNTR"}, {ID_VIEW_ONLYONEBOX, 32771, "ID_VIEW_ONLYONEBOX"},
        {ID_SET_ONLYBOXTYPE, 32772, "ID_SET_ONLYBOXTYPE"}, {IDW_BOXTREEBAR, 123, "IDW_BOXTREEBAR"},
        {ID_VIEW_BOXTREEBAR, 32774, "ID_VIEW_BOXTREEBAR"}, {ID_VIEW_BOXDETAILSBAR, 32775, "ID_VIEW_BOXDETAILSBAR"},
        {IDW_BOXDETAILSBAR, 124, "IDW_BOXDETAILSBAR"}, {IDW_FINDRESULTSBAR, 125, "IDW_FINDRESULTSBAR"},
        {ID_VIEW_SAMPLESBAR, 32815, "ID_VIEW_SAMPLESBAR"}, {ID_TRACK_SAMPLES, 32816, "ID_TRACK_SAMPLES"},
        {IDW_SAMPLESBAR, 127, "IDW_SAMPLESBAR"},
        {IDC_BOXTREE, 2001, "IDC_BOXTREE"}, {ID_FILE_PRINT_PREVIEW, 57609, "ID_FILE_PRINT_PREVIEW"},
        {ID_FILE_MRU_FILE16, 57631, "ID_FILE_MRU_FILE16"}, {ID_EDIT_REDO, 57644, "ID_EDIT_REDO"},
        {ID_WINDOW_SPLIT, 57653, "ID_WINDOW_SPLIT"}, {ID_APP_EXIT, 57665, "ID_APP_EXIT"},
        {ID_PREV_PANE, 57681, "ID_PREV_PANE"}, {ID_OLE_VERB_LAST, 57887, "ID_OLE_VERB_LAST"},
        {ID_VIEW_STATUS_BAR, 59393, "ID_VIEW_STATUS_BAR"}, {AFX_IDW_DOCKBAR_LEFT, 59420, "AFX_IDW_DOCKBAR_LEFT"},
        {AFX_IDW_DOCKBAR_BOTTOM, 59422, "AFX_IDW_DOCKBAR_BOTTOM"}, {ID_INDICATOR_REC, 59141, "ID_INDICATOR_REC"},
        {AFX_IDS_SCCLOSE, 61190, "AFX_IDS_SCCLOSE"}, {AFX_IDS_SCTASKLIST, 61203, "AFX_IDS_SCTASKLIST"},
        {AFX_IDS_MDICHILD, 61215, "AFX_IDS_MDICHILD"}, {AFX_IDS_PREVIEW_CLOSE, 61445, "AFX_IDS_PREVIEW_CLOSE"},
        {AFX_IDC_HSPLITBAR, 30980, "AFX_IDC_HSPLITBAR"}, {AFX_IDC_VSPLITBAR, 30981, "AFX_IDC_VSPLITBAR"},
    };
    // EXPECT lets the loop go on, so one run names every id that has moved.
    for (const Row& row : rows) EXPECT_EQ(row.nValue, row.nExpected) << row.pszName;
    // The last of the sixteen recent-file ids is 57631, so the first must be 57631 - 15 = 57616.
    // That is the id of the recent-files item in the menus, and the string table test walks the
    // same range.
    EXPECT_EQ(ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1, 15u);
}

// The application's own commands each have a number of their own: two that
// shared one would run each other's handler and show each other's prompt.
TEST(ResourceIds, TheApplicationsCommandsAreDistinct)
{
    // Only the ids listed here are compared, so a new command must be added by hand to be covered.
    const UINT commands[] = {ID_CANCEL_EDIT_CNTR, ID_VIEW_ONLYONEBOX, ID_SET_ONLYBOXTYPE, ID_VIEW_STANDARD_RULES,
                             ID_VIEW_BOXTREEBAR, ID_VIEW_BOXDETAILSBAR, ID_WINDOW_CLOSE_ALL, ID_EDIT_FIND_BOX,
                             ID_EDIT_FIND_NEXT_BOX, ID_EDIT_FIND_PREV_BOX, ID_EDIT_GOTO_OFFSET, ID_VIEW_FINDRESULTSBAR,
                             ID_VIEW_BYTEMAP, ID_FILE_COMPARE, ID_VIEW_SAMPLESBAR, ID_TRACK_SAMPLES};
    // A set drops duplicates: if two of the sixteen commands shared a number, it would hold 15 and
    // the sizes would differ.
    std::set<UINT> distinct(std::begin(commands), std::end(commands));
    EXPECT_EQ(distinct.size(), std::size(commands));
    // Nor is any of them a window, resource or standard command id.
    for (UINT nID : commands) {
        // The range is half open. 32768 is allowed and used by ID_CANCEL_EDIT_CNTR, while 57344 is
        // where the class library's own ids begin.
        EXPECT_TRUE(nID >= 32768 && nID < 57344) << nID;
        // The bar ids, 123 to 125 and 127, lie far below the command range, so these four checks
        // matter only if a bar id is moved up into it.
        EXPECT_NE(nID, IDW_BOXTREEBAR);
        EXPECT_NE(nID, IDW_BOXDETAILSBAR);
        EXPECT_NE(nID, IDW_SAMPLESBAR);
        EXPECT_NE(nID, IDW_FINDRESULTSBAR);
    }
}
