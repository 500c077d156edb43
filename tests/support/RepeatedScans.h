#pragma once
// A progressive JPEG file of a colour picture in four scans (the DC coefficients of all components, then
// the AC coefficients of each, the brightness's last) whose last scan is repeated: each repeat, a few
// bytes of runs of empty blocks, makes a decoder pass over every block of the whole picture's brightness
// again, and decodes to the same picture.
#include <string>

// The file has the number of scans given, at least 4.
std::string ProgressiveJpegOfScans(unsigned width, unsigned height, int scans);
