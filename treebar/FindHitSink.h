// SPDX-License-Identifier: Apache-2.0
// CFindHitSink: where the bar of the boxes found reports the hit the user
// chose in its list (a click, the arrow keys), by its index. The main frame
// implements it. Nothing is deleted through it.
#pragma once

class CFindHitSink {
public:
    virtual void OnHitChosen(int nHit) = 0;

protected:
    ~CFindHitSink() = default;
};
