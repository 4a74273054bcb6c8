// SPDX-License-Identifier: Apache-2.0
// CMyTesseryDoc: the document of one opened file. Loading scans the file into
// a box tree; the document keeps the tree, the number of boxes and the box
// picked in the tree bar. It is the scan's byte source, and it never writes.
// As a container it holds embedded items, which are not kept with the file.
//
// The tree is held by a shared, immutable handle (CBoxTreeRef): those that
// show it (CBoxDocObserver) hold it too while they do, and hear "tree
// replaced" (a load, a rescan, the document closing) and "selection changed"
// (the box selected in the tree bar, whose details show).
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/BoxTreeRef.h"
#include "boxmodel/ByteSource.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "document/KeptFileReader.h"
#include "framework/OleDocument.h"

class CBoxDocObserver;
class CFile;

class CMyTesseryDoc : public COleDocument, public CByteSource {
    DECLARE_DYNCREATE(CMyTesseryDoc)
public:
    CMyTesseryDoc();
    // Its observers hear that the tree is gone (a "tree replaced" with none).
    ~CMyTesseryDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Nothing of the document can be stored: closing never asks to save.
    BOOL SaveModified() override;
    // The title is the file's name, and after it, while the tree follows
    // rules other than those last asked for (a rescan failed), which rules
    // it still follows.
    void SetTitle(LPCTSTR lpszTitle) override;

    // CByteSource over m_pFile; without a file the reads answer -1.
    void SeekTo(int32_t nPosition) override;
    void SeekToEnd() override;
    void SeekToBegin() override;
    int32_t ReadInt32BE() override;
    int16_t ReadInt16BE() override;
    int8_t ReadInt8() override;
    uint32_t ReadBytes(void* pBuffer, uint32_t nCount) override;
    int32_t GetLength() override;

    int32_t GetBoxCount() const { return m_nBoxCount; }
    // The tree, shared with whoever shows it; null without one.
    const CBoxTreeRef& GetTree() const { return m_pTree; }
    // What the status bar says of the tree: that it still follows other rules
    // than those asked for; that under the viewer's own rules boxes ran past
    // their parent, so their children were looked for only up to the
    // parent's end (CBoxParser::GetCutLevels); that a sample table was left
    // out for want of memory. Empty when none of these is so.
    CString GetScanNote() const;

    // The rules a load follows: the viewer's own, or the standard's (read
    // from the settings at each load; the View menu switches them).
    static BOOL IsStandardRulesSet();
    static void SetStandardRules(BOOL bStandard);
    static EScanRules GetRulesSet() { return IsStandardRulesSet() ? EScanRules::Standard : EScanRules::Own; }
    // Whether this document's tree follows the standard rules.
    BOOL FollowsStandardRules() const { return m_pTree && m_pTree->FollowsStandardRules(); }
    // Whether its tree follows the rules it was last asked for (by its load
    // or FollowRules); a document without a tree does.
    BOOL FollowsRulesAskedFor() const { return !m_pTree || m_pTree->GetRules() == m_eRulesAsked; }
    // Whether the load left a sample table out (memory ran out for it); the
    // tree is whole all the same.
    BOOL HasTableLeftOut() const { return m_bTableLeftOut; }
    // The tree is to follow eRules: a tree that follows other rules is
    // scanned again (Rescan). FALSE when the rescan failed.
    BOOL FollowRules(EScanRules eRules);
    // Scans the file again under eRules, the rules asked for now; the new
    // tree replaces the old one, and the selections go. On failure the old
    // tree stays, the failed-open message tells why, nothing is announced,
    // and until a tree follows eRules the title says which rules it follows.
    BOOL Rescan(EScanRules eRules);

    // The box selected in the tree bar, with the tree that holds it; null
    // when none. It is not the picture's box (m_pSelectedBox), which only a
    // double click chooses.
    const CBoxRef& GetBoxSelection() const { return m_boxSelection; }
    // Selects box, a node of this document's tree (null, or a node of
    // another tree: none), and announces it when it is another box.
    void SetBoxSelection(const CBoxRef& box);

    // The file of the tree, open for reading until the document goes (the
    // box details read their bytes through it); null without one.
    CByteReader* GetFileReader() { return m_fileReader.IsOpen() ? &m_fileReader : nullptr; }
    const CKeptFileReader& GetKeptFile() const { return m_fileReader; }

    CBox* m_pRoot = nullptr;          // the root of m_pTree, borrowed from it; or null
    CBox* m_pSelectedBox = nullptr;   // a node of m_pRoot's tree, or null
    int32_t m_nBoxCount = 0;
    CFile* m_pFile = nullptr;         // the file of the load in progress; borrowed

protected:
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    friend class CBoxDocObserver;
    void AddObserver(CBoxDocObserver* pObserver);
    void RemoveObserver(CBoxDocObserver* pObserver);
    bool IsObservedBy(const CBoxDocObserver* pObserver) const;
    // To every observer, in order; one that stops observing meanwhile hears no more.
    void AnnounceTreeReplaced();
    void AnnounceSelectionChanged();

    // Scans pFile under eRules; a failure is thrown as the framework's
    // exception, with the message the failed-open box shows.
    SCAN_RESULT ScanOpenFile(CFile* pFile, EScanRules eRules);
    // Takes pTree, scanned from pFile with the notes of scan, in place of the
    // tree there was (if any): the selections go; then announces it.
    void ReplaceTree(CBoxTreeRef pTree, const SCAN_RESULT& scan, CFile* pFile);
    // The title again, from the file's name and the rules.
    void UpdateTitle();

    // Reads the archive's file through its descriptor during a load.
    CFileByteSource m_reader;
    CKeptFileReader m_fileReader;
    CBoxTreeRef m_pTree;   // every node m_pRoot reaches; shared with those that show it
    CBoxRef m_boxSelection;
    std::vector<CBoxDocObserver*> m_vecObservers;   // borrowed; in the order they began observing
    EScanRules m_eRulesAsked = EScanRules::Own;
    CString m_strFileTitle;   // the title without the rules
    // The notes of the tree's scan.
    BOOL m_bTableLeftOut = FALSE;
    int64_t m_nCutLevels = 0;
    int64_t m_nFirstCut = -1;
};
