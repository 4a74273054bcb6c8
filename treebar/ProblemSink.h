// SPDX-License-Identifier: Apache-2.0
// CProblemSink: where the problems bar reports the finding the user chose in
// its list (a click, the arrow keys), by its index. The main frame
// implements it. Nothing is deleted through it.
#pragma once

class CProblemSink {
public:
    virtual void OnProblemChosen(int nProblem) = 0;

protected:
    ~CProblemSink() = default;
};
