#include "BoxTypeTable.h"

#include "Box.h"

CBox* CreateBoxOfType(const char* /*pszType*/)
{
    return new CBox;
}
