// SPDX-License-Identifier: Apache-2.0
// CMyTesseryDoc: the document of one opened file. Loading scans the file into
// a box tree; the document keeps the tree, the number of boxes and the box
// picked in the tree bar. It is the scan's byte source, and it never writes.
// As a container it holds embedded items, which are not kept with the file.
#pragma once
#include <cstdint>
#include <memory>

#include "boxmodel/BoxTree.h"
#include "boxmodel/ByteSource.h"
#include "boxmodel/FileByteSource.h"
#include "document/KeptFileReader.h"
#include "framework/OleDocument.h"

class CFile;

class CMyTesseryDoc : public COleDocument, public CByteSource {
    DECLARE_DYNCREATE(CMyTesseryDoc)
public:
    CMyTesseryDoc();
    ~CMyTesseryDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Nothing of the document can be stored: closing never asks to save.
    BOOL SaveModified() override;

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
    // What the status bar says of the scan: that under the viewer's own rules
    // boxes ran past their parent, so their children were looked for only up
    // to the parent's end (CBoxParser::GetCutLevels), and that a sample table
    // was left out for want of memory; empty when neither happened.
    CString GetScanNote() const;

    // The rules a load follows: the viewer's own, or the standard's (read
    // from the settings at each load; the View menu switches them).
    static BOOL IsStandardRulesSet();
    static void SetStandardRules(BOOL bStandard);
    // Whether this document's tree follows the standard rules.
    BOOL FollowsStandardRules() const { return m_bStandard; }
    // Whether the load left a sample table out (memory ran out for it); the
    // tree is whole all the same.
    BOOL HasTableLeftOut() const { return m_bTableLeftOut; }
    // Scans the file again under the rules set now. Whatever points into the
    // old tree must let go first. On failure the old tree stays, and the
    // failed-open message tells why.
    BOOL Rescan();

    // The file of the tree, open for reading until the document goes (the
    // box details read their bytes through it); null without one.
    CByteReader* GetFileReader() { return m_fileReader.IsOpen() ? &m_fileReader : nullptr; }
    const CKeptFileReader& GetKeptFile() const { return m_fileReader; }

    CBox* m_pRoot = nullptr;          // the root of m_pTree, or null
    CBox* m_pSelectedBox = nullptr;   // a node of m_pRoot's tree, or null
    int32_t m_nBoxCount = 0;
    CFile* m_pFile = nullptr;         // the file of the load in progress; borrowed

protected:
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Reads the archive's file through its descriptor during a load.
    CFileByteSource m_reader;
    CKeptFileReader m_fileReader;
    std::unique_ptr<CBoxTree> m_pTree;   // owns every node m_pRoot reaches
    BOOL m_bStandard = FALSE;
    // The notes of the tree's scan.
    BOOL m_bTableLeftOut = FALSE;
    int64_t m_nCutLevels = 0;
    int64_t m_nFirstCut = -1;
};
