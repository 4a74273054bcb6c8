// SPDX-License-Identifier: Apache-2.0
// --extract: the bytes of one box into a file, whole or not at all.
#pragma once
#include <string>

class CBox;
class CFileByteSource;

// Which file failed, and why.
struct DUMP_FAILURE {
    std::string strFile;
    std::string strWhy;
};

// Writes the bytes of pBox to strOut through the safe writer (SafeOutput.h).
// The input is source, opened as strInput and scanned; a file that shrank or
// changed since is its failure, not the output's. A box that runs past the
// end of the file is cut short: its failure, unless bPartial asks for the
// bytes the file holds, which are written with *pstrNote saying so. False,
// with the failure, when nothing was written.
bool ExtractBox(const CBox* pBox, CFileByteSource& source, const std::string& strInput, const std::string& strOut,
                DUMP_FAILURE* pFailure, bool bPartial = false, std::string* pstrNote = nullptr);
