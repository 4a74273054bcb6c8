// SPDX-License-Identifier: Apache-2.0
// CBoxDetailsBar: the docking bar that shows the box chosen in the tree bar:
// the field list above (path, type, offset and size, then the box's fields)
// and the box's first bytes below, side by side when the bar is wider than
// high. Choosing a field highlights its bytes; Ctrl+C in the bar copies the
// field list as text. It observes the active document: a selection there is
// shown, a tree replaced empties it. What it shows is copied from the box when
// it is chosen; the box is held with its tree all the same while it shows.
#pragma once
#include "boxmodel/BoxTreeRef.h"
#include "document/BoxDocObserver.h"
#include "treebar/BoxDetails.h"
#include "treebar/FieldListCtrl.h"
#include "treebar/HexPane.h"
#include "treebar/SizableBar.h"

class CBox;
class CByteReader;
struct TRACK_INFO;

class CBoxDetailsBar : public CSizableBar, public CBoxDocObserver {
    DECLARE_DYNAMIC(CBoxDetailsBar)
public:
    CBoxDetailsBar();
    ~CBoxDetailsBar() override;

    // Shows box, its fields and bytes read through pReader; null clears.
    void ShowBox(const CBoxRef& box, CByteReader* pReader);
    // Shows a sample of a track: its values, the table entries they came
    // from, its first bytes and those entries' bytes, read through pReader.
    void ShowSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                    CByteReader* pReader);
    void ClearDetails();
    const CBoxDetails& GetDetails() const { return m_details; }
    // The box shown, or null.
    const CBoxRef& GetShownBox() const { return m_box; }

    // A tree replaced (or another document observed) takes its selection along.
    void OnTreeReplaced(const CBoxTreeRef& pTree) override;
    // Shows the box, its bytes read from the observed document's file.
    void OnSelectionChanged(const CBoxRef& box) override;
    // The field list as text (what Copy puts on the clipboard).
    CString GetDetailsText() const { return m_details.FormatText(); }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;

    void OnEditCopy();
    void OnFieldChanged(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    CBoxRef m_box;
    CBoxDetails m_details;   // before the panes: they borrow it

public:
    CFieldListCtrl m_wndFields;
    CHexPane m_wndHex;

protected:
    DECLARE_MESSAGE_MAP()
};
