// SPDX-License-Identifier: Apache-2.0
// CBoxDetailsBar: the docking bar that shows the box chosen in the tree bar:
// the field list above (path, type, offset and size, then the box's fields)
// and the box's bytes below, side by side when the bar is wider than high.
// Choosing a field highlights its bytes; a table's "…" row, double-clicked or
// Enter, shows a page of the entries it stands for; Ctrl+C in the bar copies
// the field list as text. It observes the active document: a selection there
// is shown, a tree replaced empties it. The box is held with its tree while
// it shows, and the document's file is read only while the document is
// observed.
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

    // Shows box, its fields and bytes read through pReader (the root of its
    // tree: the whole file); null clears.
    void ShowBox(const CBoxRef& box, CByteReader* pReader);
    // Shows a sample of a track: its values, the table entries they came
    // from, its first bytes and those entries' bytes, read through pReader.
    void ShowSample(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources,
                    CByteReader* pReader);
    void ClearDetails();
    // Shows bytes [nOffset, nOffset + nSize) of the file in the box shown:
    // with bChooseField the narrowest field that holds the first is chosen
    // in the list (a page of its table shown if need be), and the bytes are
    // highlighted in the hex pane, the whole file shown if the box's do not
    // hold them. FALSE when no box shows or the file has no such byte.
    BOOL ShowBytes(int64_t nOffset, int64_t nSize, BOOL bChooseField = TRUE);
    // A page of the entries row nRow stands for, as its double click does.
    BOOL ShowPageOf(int nRow);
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
    void OnFieldActivated(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    CBoxRef m_box;
    CBoxDetails m_details;   // before the panes: they borrow it

public:
    CFieldListCtrl m_wndFields;
    CHexPane m_wndHex;

protected:
    DECLARE_MESSAGE_MAP()
};
