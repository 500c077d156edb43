#pragma once
// The heap's policy for the whole process, set once when it starts.

// Drawing a tall picture makes and frees, for every clip it draws through, tables as tall as the
// picture (a megabyte and more each). Handed back to the system at once, each one is faulted in
// anew, which on some machines costs more than the drawing; freed memory is kept for reuse instead,
// up to a bound.
void KeepFreedMemoryForReuse();
