// SPDX-License-Identifier: Apache-2.0
// CSafeOutput: the one way the dump tool writes a file. What it writes to is
// never destroyed, whatever stands at the name:
// - a regular file, or a name not yet taken: the bytes go through the
//   descriptor of a temporary file made in the same folder, which takes the
//   name only once it is complete and on the disk, with the old file's mode
//   (or a new file's, by the umask); a failed run leaves the old file whole
//   and no temporary file. Nothing is reopened by name, so a link planted on
//   the temporary name is never followed, and it is never renamed into place;
// - a symbolic link: its target is written, the same way;
// - a FIFO, a character device ("/dev/null"), "-" or "/dev/stdout" (and
//   /dev/stderr, /dev/fd/N): written straight through, nothing renamed;
// - anything else (a folder, a block device, a socket) is refused.
// Whatever the name resolves to is refused when it is the input file itself.
#pragma once
#include <string>
#include <sys/types.h>

class CSafeOutput {
public:
    CSafeOutput() = default;
    ~CSafeOutput();   // not committed: the temporary file goes, the old file stays
    CSafeOutput(const CSafeOutput&) = delete;
    CSafeOutput& operator=(const CSafeOutput&) = delete;

    // Each false result comes with the cause in *pstrError.
    // Opens the output; nInputFd is the input file's descriptor (-1: none).
    bool Begin(const std::string& strPath, int nInputFd, std::string* pstrError);
    bool Write(const void* pData, size_t nBytes, std::string* pstrError);
    // Ends the output: on the disk, closed, and (for a regular file) under
    // its name. Nothing may be written after it.
    bool Commit(std::string* pstrError);

    // For tests: called with the temporary file's path once it is made,
    // before anything is written to it (to plant a link there, say).
    static void SetTempMadeHook(void (*pfnHook)(const std::string& strTempPath));

private:
    bool BeginReplacing(const std::string& strPath, bool bExists, mode_t nOldMode, std::string* pstrError);
    bool TempIsOurs() const;
    void Abandon();

    int m_nFd = -1;
    bool m_bOwnsFd = false;        // false for standard output and its kin
    bool m_bReplacing = false;     // through a temporary file, renamed into place
    int m_nFolderFd = -1;
    std::string m_strTempName;     // in the folder
    std::string m_strFinalName;    // in the folder
    std::string m_strTempPath;
    mode_t m_nMode = 0;
    dev_t m_nTempDev = 0;
    ino_t m_nTempIno = 0;
    bool m_bCommitted = false;
};
