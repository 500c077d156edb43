/*
 * Turns a direction word in any letter case into a ChartDirection, and a direction into a port
 * index. The enum's value indexes both tables, so it must stay within 0 to 3.
 */
#include "charts/build/ChartDirection.h"

ChartDirection ParseDirection(const CString& text, ChartDirection otherwise)
{
    CString upper = text;
    upper.MakeUpper();
    if (upper == "LEFT")
        return dirLeft;
    if (upper == "DOWN")
        return dirDown;
    if (upper == "UP")
        return dirUp;
    if (upper == "RIGHT")
        return dirRight;
    return otherwise;
}

// Swapped within each pair against OtherPortIndex: value 2 gives port 3 here and 2 there.
int OwnPortIndex(ChartDirection direction)
{
    static const int ports[] = { 1, 0, 3, 2 };
    return ports[direction];
}

int OtherPortIndex(ChartDirection direction)
{
    static const int ports[] = { 0, 1, 2, 3 };
    return ports[direction];
}
