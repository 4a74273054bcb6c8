// The box type table: the class that represents a box of a given type text.
#pragma once

class CBox;

// A new node of the class whose row holds exactly this type text (whole text,
// exact bytes, case-sensitive); a plain CBox when no row does.
CBox* CreateBoxOfType(const char* pszType);
