// SPDX-License-Identifier: Apache-2.0
// The box type table: the class that represents a box of a given type text,
// as the own-rules column of the box catalogue (BoxCatalogue.h) gives it.
#pragma once

class CBox;
class CBoxArena;

// A new node of the class whose row holds exactly this type text (whole text,
// exact bytes, case-sensitive); a plain CBox when no row does. On the heap, or
// in pArena when given (for a scan, which hands it to the arena's tree).
CBox* CreateBoxOfType(const char* pszType, CBoxArena* pArena = nullptr);
