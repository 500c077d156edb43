#pragma once
// The heap's policy for the whole process, set once when it starts.

// Drawing a tall picture makes and frees, for every clip it draws through, tables as tall as the
// picture (a megabyte and more each). Handed back to the system at once, each one is faulted in
// anew, which on some machines costs more than the drawing; freed memory is kept for reuse instead,
// up to a bound. The heap also grows in large steps, which OfferNewHeapForHugePages hands on.
void KeepFreedMemoryForReuse();

// Reading a big chart makes hundreds of thousands of small objects, and faulting their memory in a
// page at a time was half the time of opening one. Offers the kernel the heap grown since the last
// call for huge pages; cheap enough to call for every object made.
void OfferNewHeapForHugePages();
