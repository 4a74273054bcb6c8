// SPDX-License-Identifier: Apache-2.0
#include "framework/OleNote.h"

#include <QPlainTextEdit>

#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/OleRegistry.h"
#include "framework/StringTable.h"

// Keeps a note as UTF-8 text and edits it in a QPlainTextEdit that CreateEditor fills from
// m_strText. From then on the text exists twice: SaveEditor copies the editor's text into
// m_strText, and RevertEditor copies the other way. GetData hands out the saved text, so edits
// appear there only after SaveEditor, while drawing uses the editor's text. The menu commands
// arrive through the message map and act on the editor alone.
IMPLEMENT_DYNAMIC(COleNoteObject, COleEmbeddedObject)

BEGIN_MESSAGE_MAP(COleNoteObject, COleEmbeddedObject)
    ON_COMMAND(ID_OLE_NOTE_CLEAR, OnClear)
    ON_UPDATE_COMMAND_UI(ID_OLE_NOTE_CLEAR, OnUpdateNeedsEditor)
    ON_COMMAND(ID_OLE_NOTE_SELECT_ALL, OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_OLE_NOTE_SELECT_ALL, OnUpdateNeedsEditor)
END_MESSAGE_MAP()

namespace {
// Null for a null widget or one of another class, so callers that test the result do nothing
// without an editor.
QPlainTextEdit* Editor(QWidget* p) { return qobject_cast<QPlainTextEdit*>(p); }
}  // namespace

void COleNoteObject::RegisterPrompts()
{
    // Status-bar prompts of the note's menu while it is active in place.
    static const AFX_STRING_ENTRY s_prompts[] = {
        {ID_OLE_NOTE_CLEAR, "清除便笺中的全部文字\n清除"},
        {ID_OLE_NOTE_SELECT_ALL, "选择便笺中的全部文字\n全选"},
    };
    AfxRegisterStringTable(s_prompts, (int)(sizeof(s_prompts) / sizeof(s_prompts[0])));
}

COleObjectType COleNoteObject::GetType()
{
    COleObjectType type;
    type.m_strClassID = AFX_OLE_NOTE_CLASSID;
    type.m_strName = AFX_OLE_NOTE_NAME;
    type.m_bDocObject = TRUE;
    type.m_pfnCreate = [] { return static_cast<COleEmbeddedObject*>(new COleNoteObject); };
    return type;
}

QWidget* COleNoteObject::CreateEditor(QWidget* pParent)
{
    QPlainTextEdit* pEdit = new QPlainTextEdit(pParent);
    pEdit->setObjectName("afxOleNoteEditor");
    pEdit->setPlainText(QString::fromUtf8(m_strText.GetString()));
    pEdit->document()->setModified(false);
    m_pEditor = pEdit;
    return pEdit;
}

CString COleNoteObject::GetShownText() const
{
    if (QPlainTextEdit* p = Editor(m_pEditor)) return CString(p->toPlainText().toUtf8().toStdString());
    return m_strText;
}

BOOL COleNoteObject::IsDirty() const
{
    // Compares the texts and not the document's modified flag: a letter typed and deleted again
    // leaves the note not dirty.
    return m_pEditor && GetShownText() != m_strText;
}

void COleNoteObject::SaveEditor()
{
    if (m_pEditor) m_strText = GetShownText();
}

void COleNoteObject::RevertEditor()
{
    if (QPlainTextEdit* p = Editor(m_pEditor)) p->setPlainText(QString::fromUtf8(m_strText.GetString()));
}

std::string COleNoteObject::GetData() const { return m_strText.str(); }

BOOL COleNoteObject::SetData(const std::string& data)
{
    // Text only: bytes that are no UTF-8 are another type's data.
    QString text = QString::fromUtf8(data.data(), (qsizetype)data.size());
    // fromUtf8 puts a replacement character where bytes are invalid, so the way back gives other
    // bytes: a lone FF returns as EF BF BD. The data is then refused before m_strText changes.
    if (text.toUtf8().toStdString() != data) return FALSE;
    m_strText = CString(data);
    // An open editor is refilled as well; otherwise it would keep the old text, and the next
    // SaveEditor would write that over the new data.
    RevertEditor();
    return TRUE;
}

void COleNoteObject::GetInPlaceMenus(std::vector<AFX_MENU_ITEM>& rEditGroup, std::vector<AFX_MENU_ITEM>&) const
{
    rEditGroup.push_back({"便笺(&N)", 0, MF_POPUP,
                          {{"清除(&C)", ID_OLE_NOTE_CLEAR, 0, {}},
                           {"全选(&A)", ID_OLE_NOTE_SELECT_ALL, 0, {}}}});
}

void COleNoteObject::Draw(CDC* pDC, const CRect& rc) const
{
    if (!pDC) return;
    CString strText = GetShownText();
    CRect rcText = rc;
    // DT_NOPREFIX keeps an & of the note as a character instead of underlining the one after it.
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}

void COleNoteObject::OnClear()
{
    if (QPlainTextEdit* p = Editor(m_pEditor)) p->clear();
}

void COleNoteObject::OnSelectAll()
{
    if (QPlainTextEdit* p = Editor(m_pEditor)) p->selectAll();
}

void COleNoteObject::OnUpdateNeedsEditor(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pEditor != nullptr); }
