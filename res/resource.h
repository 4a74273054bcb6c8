// Resource and command identifiers of the application, with the values the
// class library and the window system give them, so that commands, strings
// and tables meet under the same numbers everywhere. No Qt here.
#pragma once
#include "WinTypes.h"

// The application's own resources
constexpr UINT IDR_MAINFRAME = 128;      // main frame: menu, accelerators, icon, tool bar, title
constexpr UINT IDR_MYTESSTYPE = 129;     // document type: menu, icon, template string
constexpr UINT IDR_CNTR_INPLACE = 6;     // in-place container: menu, accelerators
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_BOXFILTER = 130;
constexpr UINT IDC_BOXTYPE = 1000;       // edit control of the box type dialog
constexpr int IDC_STATIC = -1;
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDP_FAILED_TO_CREATE = 102;

// The application's own commands
constexpr UINT ID_CANCEL_EDIT_CNTR = 32768;
constexpr UINT ID_VIEW_ONLYONEBOX = 32771;
constexpr UINT ID_SET_ONLYBOXTYPE = 32772;

// The box tree bar and its tree control
constexpr UINT IDW_BOXTREEBAR = 123;
constexpr UINT IDC_BOXTREE = 2001;

// File commands
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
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
constexpr UINT ID_FILE_MRU_FILE16 = 57631;
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE16;

// Edit commands
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_PASTE_LINK = 57638;
constexpr UINT ID_EDIT_PASTE_SPECIAL = 57639;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// Window commands
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr UINT ID_WINDOW_SPLIT = 57653;

// Application and pane commands
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// Embedded-object commands; the verbs of the selected object take the range
// from ID_OLE_VERB_FIRST on.
constexpr UINT ID_OLE_INSERT_NEW = 57856;
constexpr UINT ID_OLE_EDIT_LINKS = 57857;
constexpr UINT ID_OLE_EDIT_CONVERT = 57858;
constexpr UINT ID_OLE_VERB_FIRST = 57872;
constexpr UINT ID_OLE_VERB_LAST = 57887;

// Bars: the view commands that toggle them carry the bars' window ids.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 59419;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 59420;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 59421;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 59422;
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// Status bar panes
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// Standard strings
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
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
