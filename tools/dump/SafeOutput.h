// SPDX-License-Identifier: Apache-2.0
// CSafeOutput: a file the dump tool writes, never the file it reads. The bytes
// go to a temporary file in the same folder, which takes the output's name
// only when it is complete, so a failed run leaves an old file whole.
#pragma once
#include <string>

class CSafeOutput {
public:
    // Refuses (false, and why) an output that is the input file, by any name
    // (the same device and inode: a link included).
    bool Begin(const std::string& strPath, int nInputFd, std::string* pstrError);
    // The temporary file to write into.
    const std::string& GetTempPath() const { return m_strTemp; }
    // Gives the temporary file the output's name; false (and why) on failure.
    bool Commit(std::string* pstrError);
    ~CSafeOutput();   // removes the temporary file unless committed

private:
    std::string m_strPath;
    std::string m_strTemp;
    bool m_bCommitted = false;
};
