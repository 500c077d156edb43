#pragma once
// Between the printing structures' blocks (DEVNAMES, DEVMODE) and a Qt printer.
#include "platform/gdi/PrinterTypes.h"

class QPrinter;

// The printer the blocks name (only an installed one) with the DEVMODE's paper and orientation.
void ApplyPrinterHandles(QPrinter& printer, HGLOBAL hDevNames, HGLOBAL hDevMode);
// The Qt printer's name, paper and orientation written into the blocks. A null block is made; an
// existing one is resized in place, so that its other holders keep a valid handle. The DEVMODE's
// other fields and the driver's private bytes are kept.
void StorePrinterHandles(const QPrinter& printer, HGLOBAL& hDevNames, HGLOBAL& hDevMode);
