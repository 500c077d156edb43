/*
 * Builds the text of a position by repeated subtraction and one table lookup.
 */
#include "charts/waterfall/WaterfallKeys.h"

const char kOutlineAlphabet[] = "123456789ABCEDFGHIJKLMNOPQRSTUVWXYZabcdefghijklmopqrstuvwxyz";
static_assert(sizeof(kOutlineAlphabet) == kOutlinePositions + 1);

CString OutlinePosition(int position)
{
    CString text;
    for (; position >= kOutlinePositions; position -= kOutlinePositions)
        text += '~';
    // Position 65 gives "~6"; a negative one counts as 0.
    text += kOutlineAlphabet[position < 0 ? 0 : position];
    return text;
}
