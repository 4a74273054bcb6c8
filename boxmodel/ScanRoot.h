// SPDX-License-Identifier: Apache-2.0
// CScanRoot: the root that a scan makes for the whole file. It is a plain box
// to everything that reads the tree; it also holds the arena of the tree's
// nodes, which goes with it.
#pragma once
#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"

class CScanRoot final : public CBox {
public:
    CScanRoot() = default;
    ~CScanRoot() override { ReleaseLinks(); }   // before the arena goes

    CBoxArena* GetArena() { return &m_arena; }

private:
    CBoxArena m_arena;
};
