#pragma once
// Between property objects and the sheets' value records: a record of one object's values, the flags of
// a record cleared where another object's values differ, and the values a page reported changed put
// into a property object with the mask of what changed. Both property sheets use them, the component
// sheet through commands and the default sheet on its list of objects.
#include "diagram/edit/sheets/ODPageValues.h"

class CDC;
class CODEditProperties;
class CODFillProperties;
class CODFontProperties;
class CODLineOrientation;
class CODLineProperties;
class CODOrientationProperties;

ODFontPageValues FontValues(const CODFontProperties& font);
void MergeFontValues(ODFontPageValues& values, const ODFontPageValues& other);
// The point size becomes a height through pDC (the screen when null).
DWORD FontFromValues(const ODFontPageValues& values, CODFontProperties& font, CDC* pDC);

ODLinePageValues LineValues(const CODLineProperties& line);
void MergeLineValues(ODLinePageValues& values, const ODLinePageValues& other);
DWORD LineFromValues(const ODLinePageValues& values, CODLineProperties& line, CDC* pDC);

ODFillPageValues FillValues(const CODFillProperties& fill);
void MergeFillValues(ODFillPageValues& values, const ODFillPageValues& other);
DWORD FillFromValues(const ODFillPageValues& values, CODFillProperties& fill);

ODEditPageValues EditValues(const CODEditProperties& edit);
void MergeEditValues(ODEditPageValues& values, const ODEditPageValues& other);
DWORD EditFromValues(const ODEditPageValues& values, CODEditProperties& edit);

// ControlPoint and the two spacings of an orientation (the Labels record's other values are not
// its).
ODLabelsPageValues OrientationValues(const CODOrientationProperties& orientation);
void MergeOrientationValues(ODLabelsPageValues& values, const ODLabelsPageValues& other);
// ControlPoint, and both spacings together when either changed.
DWORD OrientationFromValues(const ODLabelsPageValues& values, CODOrientationProperties& orientation);
// PercentAlong (0x1) and Distance (0x4).
DWORD LineOrientationFromValues(const ODLabelsPageValues& values, CODLineOrientation& orientation);
