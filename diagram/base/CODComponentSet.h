#pragma once
// Sets of components as the diagram layer passes them around: arrays of plain pointers that hold no
// reference (the component tree owns the components).
#include "diagram/base/CCArray_T.h"

class CODComponent;
class CODProperty;

typedef CCArray_T<CODComponent*, CODComponent*> CODComponentSet;
typedef CCArray_T<CODProperty*, CODProperty*> CODPropertySet;
