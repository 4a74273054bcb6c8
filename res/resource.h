// SPDX-License-Identifier: Apache-2.0
// Resource and command identifiers of the application, with the values the
// class library and the window system give them, so that commands, strings
// and tables meet under the same numbers everywhere. No Qt here.
#pragma once
#include "framework/WinTypes.h"
#include "framework/WndTypes.h"   // the framework's standard command, window and pane ids

// The application's own resources
constexpr UINT IDR_MAINFRAME = 128;      // main frame: menu, accelerators, icon, tool bar, title
constexpr UINT IDR_MYTESSTYPE = 129;     // document type: menu, icon, template string
constexpr UINT IDR_CNTR_INPLACE = 6;     // in-place container: menu, accelerators
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_BOXFILTER = 130;
constexpr UINT IDC_BOXTYPE = 1000;       // edit control of the box type dialog
constexpr UINT IDD_FIND = 131;           // Edit → Find: what to look for
constexpr UINT IDC_FIND_TEXT = 1001;
constexpr UINT IDC_FIND_FIELDNAME = 1002;
constexpr UINT IDC_FIND_TYPE = 1003;     // the kinds, one radio button each, in this order
constexpr UINT IDC_FIND_PATH = 1004;
constexpr UINT IDC_FIND_FIELD = 1005;
constexpr UINT IDC_FIND_BYTES = 1006;
constexpr UINT IDC_FIND_HINT = 1007;     // how the kind chosen is written
constexpr UINT IDD_GOTO_OFFSET = 132;    // Edit → Go to offset
constexpr UINT IDC_GOTO_OFFSET = 1010;
constexpr int IDC_STATIC = -1;
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDP_FAILED_TO_CREATE = 102;
constexpr UINT IDS_COMPARE_FIRST = 150;    // titles of the file dialogs of File → Compare
constexpr UINT IDS_COMPARE_SECOND = 151;

// The application's own commands
constexpr UINT ID_CANCEL_EDIT_CNTR = 32768;
constexpr UINT ID_VIEW_ONLYONEBOX = 32771;
constexpr UINT ID_SET_ONLYBOXTYPE = 32772;
constexpr UINT ID_VIEW_STANDARD_RULES = 32773;   // scan by the standard's rules instead of the viewer's own
constexpr UINT ID_VIEW_BOXTREEBAR = 32774;   // shows or hides the box tree bar
constexpr UINT ID_VIEW_BOXDETAILSBAR = 32775;   // shows or hides the box details bar
constexpr UINT ID_WINDOW_CLOSE_ALL = 32776;     // closes every document window
constexpr UINT ID_EDIT_FIND_BOX = 32810;        // finds boxes by type, path, field or bytes
constexpr UINT ID_EDIT_FIND_NEXT_BOX = 32811;   // the next of the boxes found (F3)
constexpr UINT ID_EDIT_FIND_PREV_BOX = 32812;   // the one before (Shift+F3)
constexpr UINT ID_EDIT_GOTO_OFFSET = 32813;     // the box that holds an offset, the offset in the hex pane
constexpr UINT ID_VIEW_FINDRESULTSBAR = 32814;  // shows or hides the bar of the boxes found
constexpr UINT ID_VIEW_SAMPLESBAR = 32815;      // shows or hides the samples bar
constexpr UINT ID_TRACK_SAMPLES = 32816;        // the samples of the track box selected in the tree bar
constexpr UINT ID_VIEW_PROBLEMSBAR = 32817;     // shows or hides the bar of what the checks found
constexpr UINT ID_VIEW_BYTEMAP = 32800;         // the byte map in place of the specified picture
constexpr UINT ID_FILE_COMPARE = 32801;         // two files side by side, their differences marked

// The box tree bar and its tree control
constexpr UINT IDW_BOXTREEBAR = 123;
constexpr UINT IDC_BOXTREE = 2001;

// The box details bar, its field list and its hex pane
constexpr UINT IDW_BOXDETAILSBAR = 124;
constexpr UINT IDC_FIELDLIST = 2002;
constexpr UINT IDC_HEXPANE = 2003;

// The bar of the boxes found and its list
constexpr UINT IDW_FINDRESULTSBAR = 125;
constexpr UINT IDC_FINDRESULTS = 2004;

// The samples bar, its choice of a track, its chart and its list
constexpr UINT IDW_SAMPLESBAR = 127;
constexpr UINT IDC_TRACKCHOOSER = 2010;
constexpr UINT IDC_SAMPLECHART = 2011;
constexpr UINT IDC_SAMPLELIST = 2012;
// The bar of what the checks found and its list
constexpr UINT IDW_PROBLEMSBAR = 128;
constexpr UINT IDC_PROBLEMS = 2013;

// Standard commands that WndTypes.h leaves out: file commands
constexpr UINT ID_FILE_MRU_FILE2 = 57617;
constexpr UINT ID_FILE_MRU_FILE3 = 57618;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_FILE_MRU_FILE5 = 57620;
constexpr UINT ID_FILE_MRU_FILE6 = 57621;
constexpr UINT ID_FILE_MRU_FILE7 = 57622;
constexpr UINT ID_FILE_MRU_FILE8 = 57623;
constexpr UINT ID_FILE_MRU_FILE9 = 57624;
constexpr UINT ID_FILE_MRU_FILE10 = 57625;
constexpr UINT ID_FILE_MRU_FILE11 = 57626;
constexpr UINT ID_FILE_MRU_FILE12 = 57627;
constexpr UINT ID_FILE_MRU_FILE13 = 57628;
constexpr UINT ID_FILE_MRU_FILE14 = 57629;
constexpr UINT ID_FILE_MRU_FILE15 = 57630;

// Edit commands
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_REDO = 57644;

// Window commands
constexpr UINT ID_WINDOW_SPLIT = 57653;

// Standard strings
constexpr UINT AFX_IDS_SCSIZE = 61184;
constexpr UINT AFX_IDS_SCMOVE = 61185;
constexpr UINT AFX_IDS_SCMINIMIZE = 61186;
constexpr UINT AFX_IDS_SCMAXIMIZE = 61187;
constexpr UINT AFX_IDS_SCNEXTWINDOW = 61188;
constexpr UINT AFX_IDS_SCPREVWINDOW = 61189;
constexpr UINT AFX_IDS_SCCLOSE = 61190;
constexpr UINT AFX_IDS_SCRESTORE = 61202;
constexpr UINT AFX_IDS_SCTASKLIST = 61203;
constexpr UINT AFX_IDS_MDICHILD = 61215;
constexpr UINT AFX_IDS_PREVIEW_CLOSE = 61445;

// Sizing cursors of the docking bar's edge
constexpr UINT AFX_IDC_HSPLITBAR = 30980;
constexpr UINT AFX_IDC_VSPLITBAR = 30981;
