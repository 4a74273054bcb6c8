// SPDX-License-Identifier: Apache-2.0
// The box type table: the class that represents a box of a given type text,
// as the own-rules column of the box catalogue (BoxCatalogue.h) gives it.
#pragma once

class CBox;
class CBoxArena;

// A new node of the class whose row holds exactly this type text (whole text,
// exact bytes, case-sensitive); a plain CBox when no row does. Made by the
// arena of the tree it is for.
CBox* CreateBoxOfType(const char* pszType, CBoxArena& arena);
