#pragma once
// Registers every class a chart file may hold: the diagram's, the chart layer's and the program's own
// model. Called once at start-up, before any chart is read; calling it again is harmless.
void RegisterKelClasses();
