#pragma once
// The opaque position of the class library's lists and maps: a handle to one element that the
// collection hands out and takes back; null means "no element".
struct PositionTag_;
typedef PositionTag_* POSITION;
