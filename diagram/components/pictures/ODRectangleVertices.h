#pragma once
// Resizing a picture's rectangle by one of its four corner vertices, shared by the image and metafile
// components: the vertices stay the corners of one rectangle (top-left, top-right, bottom-right,
// bottom-left, from vertex 0 and vertex 2).
class CODPointComponent;

// The offset is in the parent's coordinates (through the component's transform). Answers 0 when the
// corners moved; 1 when the width would become 0, 2 for the height, 3 for both, for an index outside
// the vertices or for a component that has no four vertices; nothing changes then. The caller
// recomputes the region.
int ODOffsetRectangleVertex(CODPointComponent& comp, int nIndex, int dx, int dy);
