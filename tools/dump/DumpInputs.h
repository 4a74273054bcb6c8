// SPDX-License-Identifier: Apache-2.0
// The files a call of tessery-dump scans, in order: each file named, "-" for
// standard input, and with -r the files in each folder named and in the
// folders below it, by name in byte order. A folder is read only when the
// walk reaches it, so a library of millions of files costs the memory of one
// folder's names at a time. Inside folders symbolic links are not followed
// (no loops, no files from elsewhere); what is named on the command line is.
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class CFileByteSource;

struct DUMP_INPUT {
    std::string strPath;    // as opened
    std::string strName;    // as shown: as named, or the folder's path, "/" and the file's name
    bool bStdin = false;
    std::string strError;   // why it cannot be scanned (a folder without -r, a folder not readable)
};

class CDumpInputs {
public:
    CDumpInputs(std::vector<std::string> arrOperands, bool bRecursive)
        : m_arrOperands(std::move(arrOperands)), m_bRecursive(bRecursive)
    {
    }
    // The next input; false when there is none.
    bool Next(DUMP_INPUT* pInput);

private:
    struct FOLDER {
        std::string strPath;                 // as shown, ending in "/"
        // Sorted names, each with its kind as the folder tells it (DT_REG,
        // DT_DIR, ...; DT_UNKNOWN where the file system does not say).
        std::vector<std::pair<std::string, unsigned char>> arrNames;
        size_t nNext = 0;
        dev_t nDev = 0;
        ino_t nIno = 0;
    };
    // Reads a folder's names onto the stack; false, with *pstrError, when it cannot.
    bool Enter(const std::string& strPath, dev_t nDev, ino_t nIno, std::string* pstrError);

    std::vector<std::string> m_arrOperands;
    size_t m_nOperand = 0;
    bool m_bRecursive;
    std::vector<FOLDER> m_stack;
};

// Standard input as a file the scan can read: itself when it is a regular
// file read from its start; else copied into an unlinked temporary file (in
// TMPDIR, else /tmp) of at most kMaxStdinBytes. Opens source on it; false,
// with *pstrError, when it cannot. *pnFd is a descriptor to close afterwards
// (-1: none).
constexpr int64_t kMaxStdinBytes = (int64_t)4 << 30;
bool OpenStandardInput(CFileByteSource& source, int* pnFd, std::string* pstrError);

// An unlinked temporary file in TMPDIR (else /tmp), open for reading and
// writing; -1, with errno, when none can be made.
int MakeTemporaryFile();
