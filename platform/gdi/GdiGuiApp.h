#pragma once
// Fonts and font metrics need Qt's GUI application object. The program makes one in main; code that
// runs without it (test programs, fuzzers, command-line tools) gets a headless one on first use.
void GdiEnsureGuiApplication();
