// SPDX-License-Identifier: Apache-2.0
// CScanProgress: how a long scan tells the one waiting for it how far it has
// got. The walk reports now and then; a sink that answers "stop" ends the scan
// with CScanCancelled, and the tree made so far goes.
#pragma once
#include <cstdint>
#include <exception>

class CScanProgress {
public:
    // The scan has reached nPos of nEnd (the file's length). False: stop.
    virtual bool OnScanProgress(int64_t nPos, int64_t nEnd) = 0;

protected:
    ~CScanProgress() = default;
};

// Thrown out of a scan whose sink said stop.
class CScanCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "scan cancelled"; }
};
