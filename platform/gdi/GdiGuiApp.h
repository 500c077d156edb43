#pragma once
// Fonts, font metrics and windows need Qt's widget application object. The program makes one in main; code that
// runs without it (test programs, fuzzers, command-line tools) gets a headless one on first use.
void GdiEnsureGuiApplication();
