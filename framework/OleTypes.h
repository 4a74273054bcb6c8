// SPDX-License-Identifier: Apache-2.0
// Values of the embedding layer: verbs, close options, item states' companions,
// draw aspects, miscellaneous status bits and notifications. They keep the
// numbers of the platform the program was designed against.
#pragma once
#include "framework/Geometry.h"
#include "framework/WndTypes.h"

// Draw aspects
typedef DWORD DVASPECT;
constexpr DVASPECT DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4,
                   DVASPECT_DOCPRINT = 8;

// Standard verbs (an object's own verbs are 0, 1, ...; 0 is the primary verb)
constexpr LONG OLEIVERB_PRIMARY = 0, OLEIVERB_SHOW = -1, OLEIVERB_OPEN = -2, OLEIVERB_HIDE = -3,
               OLEIVERB_UIACTIVATE = -4, OLEIVERB_INPLACEACTIVATE = -5,
               OLEIVERB_DISCARDUNDOSTATE = -6;

// COleClientItem::Close
constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2;

// Miscellaneous status of an object class
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1, OLEMISC_ONLYICONIC = 0x2,
                OLEMISC_INSERTNOTREPLACE = 0x4, OLEMISC_STATIC = 0x8, OLEMISC_CANTLINKINSIDE = 0x10,
                OLEMISC_CANLINKBYOLE1 = 0x20, OLEMISC_ISLINKOBJECT = 0x40, OLEMISC_INSIDEOUT = 0x80,
                OLEMISC_ACTIVATEWHENVISIBLE = 0x100, OLEMISC_RENDERINGISDEVICEINDEPENDENT = 0x200;

// What COleClientItem::OnChange is told
enum OLE_NOTIFICATION {
    OLE_CHANGED = 0,         // the object's data changed (dwParam: the aspect)
    OLE_SAVED = 1,           // the object's data was saved into the item
    OLE_CLOSED = 2,          // the object's own window was closed
    OLE_RENAMED = 3,
    OLE_CHANGED_STATE = 4,   // the item's state changed (dwParam: the new state)
    OLE_CHANGED_ASPECT = 5,
};

// Kinds of items
constexpr UINT OT_UNKNOWN = 0, OT_LINK = 1, OT_EMBEDDED = 2, OT_STATIC = 3;

// COleInsertDialog flags
constexpr DWORD IOF_SHOWHELP = 0x1, IOF_SELECTCREATENEW = 0x2, IOF_SELECTCREATEFROMFILE = 0x4,
                IOF_CHECKLINK = 0x8, IOF_CHECKDISPLAYASICON = 0x10, IOF_CREATENEWOBJECT = 0x20,
                IOF_CREATEFILEOBJECT = 0x40, IOF_CREATELINKOBJECT = 0x80, IOF_DISABLELINK = 0x100,
                IOF_VERIFYSERVERSEXIST = 0x200;

// The message that made an object activate (a click, a key), when there was one.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    CPoint pt;
};
typedef MSG* LPMSG;

// Clipboard formats of the objects this layer can embed.
constexpr const char* AFX_OLE_FORMAT_EMBEDDED = "application/x-tessery-embedded-object";
constexpr const char* AFX_OLE_FORMAT_LINKSOURCE = "application/x-tessery-link-source";
