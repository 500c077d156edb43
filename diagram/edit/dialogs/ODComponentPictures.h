#pragma once
// The 20 x 12 pictures of the component kinds that the components list shows, by their resource ids
// (22002 closed curve ... 22012 text). Each picture's top-left pixel carries its transparent colour.
#include "platform/base/WinTypes.h"

class CBitmap;

enum {
    kPictureClosedCurve = 22002,
    kPictureCurve = 22003,
    kPictureEllipse = 22004,
    kPictureImage = 22005,
    kPictureLine = 22006,
    kPictureLink = 22007,
    kPicturePolygon = 22008,
    kPicturePort = 22009,
    kPictureRectangle = 22010,
    kPictureSymbol = 22011,
    kPictureText = 22012,
};
constexpr int kComponentPictureWidth = 20;
constexpr int kComponentPictureHeight = 12;

// FALSE for an id that names no picture.
BOOL LoadComponentPicture(UINT nID, CBitmap& picture);
