#pragma once
// The waterfall's outline keys. A slot's key is its path in the family tree: the start person "1", a
// partner of a person the person's key, "$" and the partner's position, a child its partner's key and
// the child's position. Sorted (LessByGroupKey), the keys give a person, then each partner followed by
// the partner's children and their families, before the person's next sibling.
#include "platform/base/CString.h"

// The 60 characters of the positions 0 to 59, as the keys store them ('E' stands before 'D').
extern const char kOutlineAlphabet[];
constexpr int kOutlinePositions = 60;

// The text of a position: one character of the alphabet for 0 to 59. Past it, a "~" (which orders after
// every character of the alphabet) for each 60 positions, then the character of the rest, so a family
// of any size keeps distinct keys in order and no key of one position is the start of another's.
CString OutlinePosition(int position);
