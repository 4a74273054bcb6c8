// SPDX-License-Identifier: Apache-2.0
// The registry of embeddable object types and the merged in-place menu.
#include <gtest/gtest.h>

#include <new>

#include "framework/Menu.h"
#include "framework/OleMenu.h"
#include "framework/OleNote.h"
#include "framework/OleRegistry.h"

namespace {
// A copy of the note's type with another identity. Its factory and other fields stay as they were,
// so the result can be registered and can create objects unless a test spoils a field on purpose.
COleObjectType NoteTypeAs(const char* pszClassID, const char* pszName, BOOL bDocObject)
{
    COleObjectType type = COleNoteObject::GetType();
    type.m_strClassID = pszClassID;
    type.m_strName = pszName;
    type.m_bDocObject = bDocObject;
    return type;
}

// The top-level titles in menu order; entries inside the pop-ups are not listed.
std::vector<std::string> Titles(const CMenu& menu)
{
    std::vector<std::string> v;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) v.push_back(menu.GetMenuString(i).str());
    return v;
}
}  // namespace

TEST(OleRegistry, KeepsCompleteTypesOncePerClassID)
{
    // The registry is shared by the whole process. Clearing it before and after keeps the counts
    // independent of the other tests.
    COleTypeRegistry::RemoveAll();
    COleObjectType incomplete = NoteTypeAs("", "无名", TRUE);
    EXPECT_FALSE(COleTypeRegistry::Register(incomplete));
    incomplete = NoteTypeAs("T.NoFactory", "无厂", TRUE);
    incomplete.m_pfnCreate = nullptr;
    EXPECT_FALSE(COleTypeRegistry::Register(incomplete));
    ASSERT_TRUE(COleTypeRegistry::Register(NoteTypeAs("T.A", "甲", TRUE)));
    ASSERT_TRUE(COleTypeRegistry::Register(NoteTypeAs("T.B", "乙", FALSE)));
    // The same class ID again replaces the entry in its old place: the list still has two types
    // and the first is now the new name.
    ASSERT_TRUE(COleTypeRegistry::Register(NoteTypeAs("T.A", "甲二", TRUE)));   // replaces
    std::vector<COleObjectType> all = COleTypeRegistry::GetTypes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].m_strName, "甲二");
    // TRUE asks for document objects only, and T.B was registered with that flag off.
    std::vector<COleObjectType> docs = COleTypeRegistry::GetTypes(TRUE);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].m_strClassID, "T.A");
    EXPECT_TRUE(COleTypeRegistry::Unregister("T.B"));
    EXPECT_FALSE(COleTypeRegistry::Unregister("T.B"));
    COleTypeRegistry::RemoveAll();
}

TEST(OleRegistry, MakesObjectsWithTheirTypeOrNothing)
{
    COleTypeRegistry::RemoveAll();
    COleObjectType type = NoteTypeAs("T.Inside", "里外", TRUE);
    type.m_dwMiscStatus = OLEMISC_INSIDEOUT;
    ASSERT_TRUE(COleTypeRegistry::Register(type));
    COleObjectType noMemory = NoteTypeAs("T.NoMemory", "没内存", TRUE);
    // A factory that throws must not let the exception out of CreateObject; the caller gets null,
    // just as for an unknown class ID.
    noMemory.m_pfnCreate = []() -> COleEmbeddedObject* { throw std::bad_alloc(); };
    ASSERT_TRUE(COleTypeRegistry::Register(noMemory));
    std::unique_ptr<COleEmbeddedObject> p(COleTypeRegistry::CreateObject("T.Inside"));
    ASSERT_NE(p, nullptr);
    // The object carries the class ID and name it was registered under, not those of the note it
    // was copied from.
    EXPECT_EQ(p->m_strClassID, "T.Inside");
    EXPECT_EQ(p->m_strTypeName, "里外");
    EXPECT_EQ(p->GetMiscStatus(DVASPECT_CONTENT), OLEMISC_INSIDEOUT);
    EXPECT_EQ(COleTypeRegistry::CreateObject("T.Unknown"), nullptr);
    EXPECT_EQ(COleTypeRegistry::CreateObject("T.NoMemory"), nullptr);
    COleTypeRegistry::RemoveAll();
}

TEST(OleMenu, TheObjectsGroupsGoAtTheContainersSeparators)
{
    static const AFX_MENU twoSeparators = {
        7101,
        {{"文件(&F)", 0, MF_POPUP, {{"新建(&N)", ID_FILE_NEW, 0, {}}}},
         {nullptr, 0, MF_SEPARATOR, {}},
         {"容器(&C)", 0, MF_POPUP, {{"关闭(&C)", ID_FILE_CLOSE, 0, {}}}},
         {nullptr, 0, MF_SEPARATOR, {}},
         {"窗口(&W)", 0, MF_POPUP, {{"新建窗口(&N)", ID_WINDOW_NEW, 0, {}}}}}};
    static const AFX_MENU noSeparator = {7102, {{"文件(&F)", 0, MF_POPUP, {{"新建(&N)", ID_FILE_NEW, 0, {}}}}}};
    AfxRegisterMenu(&twoSeparators);
    AfxRegisterMenu(&noSeparator);
    std::vector<AFX_MENU_ITEM> edit = {{"编辑(&E)", 0, MF_POPUP, {{"清除", 0xE2F0, 0, {}}}}};
    std::vector<AFX_MENU_ITEM> object = {{"对象(&O)", 0, MF_POPUP, {{"属性", 0xE2F1, 0, {}}}}};
    // With two separators the edit group takes the first one's place and the object group the
    // second's, so neither separator shows up in the titles. Without separators both groups follow
    // the container's own menus in the same order.
    struct CCase {
        UINT nID;
        std::vector<std::string> titles;
    } cases[] = {
        {7101, {"文件(&F)", "编辑(&E)", "容器(&C)", "对象(&O)", "窗口(&W)"}},
        {7102, {"文件(&F)", "编辑(&E)", "对象(&O)"}},
    };
    for (const CCase& c : cases) {
        std::unique_ptr<CMenu> pMenu = AfxOleMergeMenus(c.nID, edit, object);
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(Titles(*pMenu), c.titles) << c.nID;
        // The command sits inside the edit pop-up, so finding it shows that the merge brought the
        // nested entries along as well.
        EXPECT_NE(pMenu->FindAction(0xE2F0), nullptr);
    }
    // No menu is registered under this number, so there is nothing to merge into.
    EXPECT_EQ(AfxOleMergeMenus(7199, edit, object), nullptr);
}
