// SPDX-License-Identifier: Apache-2.0
// CCmdTarget: objects that take commands, with per-class handler tables
// (message maps) that chain to the base class's table.
//
// A map holds command handlers (ON_COMMAND), command-update handlers
// (ON_UPDATE_COMMAND_UI) and notification handlers (ON_NOTIFY...). Window
// messages are not in maps: they are virtual handlers of CWnd (OnCreate,
// OnPaint, ...), whose base versions are the default processing.
//
//   class CMyView : public CView {
//       void OnZoom();
//       void OnUpdateZoom(CCmdUI* pCmdUI);
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_ZOOM, OnZoom)
//       ON_UPDATE_COMMAND_UI(ID_ZOOM, OnUpdateZoom)
//       ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
//   END_MESSAGE_MAP()
#pragma once
#include "framework/Notify.h"
#include "framework/Object.h"

class CCmdTarget;
class CCmdUI;

constexpr int CN_COMMAND = 0;               // pExtra unused
constexpr int CN_UPDATE_COMMAND_UI = -1;    // pExtra is the CCmdUI*

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

enum AfxMsgKind {
    AfxKindEnd = 0,
    AfxKindCommand,        // ON_COMMAND, ON_COMMAND_RANGE, ON_COMMAND_EX_RANGE
    AfxKindUpdate,         // ON_UPDATE_COMMAND_UI(_RANGE)
    AfxKindNotify,         // ON_NOTIFY(_RANGE, _EX, _EX_RANGE): from a child control
    AfxKindNotifyReflect,  // ON_NOTIFY_REFLECT(_EX): a control's own notification
};

// Calls the handler; answers whether the entry took the message.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, UINT nID, void* pExtra, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY {
    int nKind;
    UINT nCode;      // notification code; 0 for commands
    UINT nID;
    UINT nLastID;
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Looks nID up in this object's map chain. With pHandlerInfo set it only
    // answers whether a handler exists. Routing classes (frames, views,
    // documents) override it to pass the command on to other targets.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Notifications (WM_NOTIFY) by the map: kind is AfxKindNotify for a child's
    // notification, AfxKindNotifyReflect for a control's own reflected one.
    BOOL DispatchNotify(int nKind, UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    // Wait cursor while a long operation runs (see Cursor.h).
    void BeginWaitCursor();
    void EndWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {AfxKindEnd, 0, 0, 0, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define ON_COMMAND(id, memberFxn) \
    {AfxKindCommand, 0, (UINT)(id), (UINT)(id), \
     [](CCmdTarget* p, UINT, void*, LRESULT*) -> BOOL { static_cast<ThisClass*>(p)->memberFxn(); return TRUE; }},

#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {AfxKindCommand, 0, (UINT)(id), (UINT)(idLast), \
     [](CCmdTarget* p, UINT n, void*, LRESULT*) -> BOOL { static_cast<ThisClass*>(p)->memberFxn(n); return TRUE; }},

// BOOL memberFxn(UINT nID): FALSE passes the command on along the route
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {AfxKindCommand, 0, (UINT)(id), (UINT)(idLast), \
     [](CCmdTarget* p, UINT n, void*, LRESULT*) -> BOOL { return static_cast<ThisClass*>(p)->memberFxn(n); }},

#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {AfxKindUpdate, 0, (UINT)(id), (UINT)(id), \
     [](CCmdTarget* p, UINT, void* x, LRESULT*) -> BOOL { \
         static_cast<ThisClass*>(p)->memberFxn(static_cast<CCmdUI*>(x)); return TRUE; }},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {AfxKindUpdate, 0, (UINT)(id), (UINT)(idLast), \
     [](CCmdTarget* p, UINT, void* x, LRESULT*) -> BOOL { \
         static_cast<ThisClass*>(p)->memberFxn(static_cast<CCmdUI*>(x)); return TRUE; }},

// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(code, id, memberFxn) \
    {AfxKindNotify, (UINT)(code), (UINT)(id), (UINT)(id), \
     [](CCmdTarget* p, UINT, void* x, LRESULT* r) -> BOOL { \
         static_cast<ThisClass*>(p)->memberFxn(static_cast<NMHDR*>(x), r); return TRUE; }},

// void memberFxn(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    {AfxKindNotify, (UINT)(code), (UINT)(id), (UINT)(idLast), \
     [](CCmdTarget* p, UINT n, void* x, LRESULT* r) -> BOOL { \
         static_cast<ThisClass*>(p)->memberFxn(n, static_cast<NMHDR*>(x), r); return TRUE; }},

// BOOL memberFxn(UINT id, NMHDR* pNMHDR, LRESULT* pResult): FALSE passes it on
#define ON_NOTIFY_EX(code, id, memberFxn) \
    {AfxKindNotify, (UINT)(code), (UINT)(id), (UINT)(id), \
     [](CCmdTarget* p, UINT n, void* x, LRESULT* r) -> BOOL { \
         return static_cast<ThisClass*>(p)->memberFxn(n, static_cast<NMHDR*>(x), r); }},

#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
    {AfxKindNotify, (UINT)(code), (UINT)(id), (UINT)(idLast), \
     [](CCmdTarget* p, UINT n, void* x, LRESULT* r) -> BOOL { \
         return static_cast<ThisClass*>(p)->memberFxn(n, static_cast<NMHDR*>(x), r); }},

// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult), in the control's own map
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    {AfxKindNotifyReflect, (UINT)(code), 0, 0xFFFFFFFFu, \
     [](CCmdTarget* p, UINT, void* x, LRESULT* r) -> BOOL { \
         static_cast<ThisClass*>(p)->memberFxn(static_cast<NMHDR*>(x), r); return TRUE; }},

// BOOL memberFxn(NMHDR* pNMHDR, LRESULT* pResult): FALSE lets the parent see it too
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    {AfxKindNotifyReflect, (UINT)(code), 0, 0xFFFFFFFFu, \
     [](CCmdTarget* p, UINT, void* x, LRESULT* r) -> BOOL { \
         return static_cast<ThisClass*>(p)->memberFxn(static_cast<NMHDR*>(x), r); }},
