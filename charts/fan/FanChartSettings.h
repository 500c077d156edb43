#pragma once
// The [FanChart] keys of a command file, read once and brought into the ranges the fan chart can draw.
#include "platform/base/WinTypes.h"
#include "platform/base/CString.h"

class CCommandParser;

struct FanChartSettings {
    // Ring G holds 2^(G-1) cells: at 12 generations the outer ring has 2048 of them, already finer than
    // a name can be written in. Beyond that the components (and the int ring numbers) would grow without
    // bound, so more generations are clamped to this.
    static constexpr int kMaxGenerations = 12;
    // Widths are clamped so that the sums of the ring widths and the points on the rings stay well
    // inside the int range whatever a command file says; font sizes as every command file's are.
    static constexpr int kMaxRingWidth = 20000;

    static FanChartSettings Read(const CCommandParser& parser);

    // The straight-text threshold: rings up to this generation put the life span on a line of its own.
    int LifeSpanLineThreshold() const;

    int startPerson = 0;
    int startAngle = 0; // S, degrees, 0..359
    int degreesWide = 5; // W, degrees, 5 or 10..360
    int minRadialWidth = 1;
    bool keepUpRight = false;
    bool arrows = false;
    bool lifeSpan = false;
    int lifeSpanLength = 0;
    int generations = 1; // G, 1..kMaxGenerations
    int curveGenerations = 0; // 0..6
    bool centerCurveText = false;
    int stepWidth = 30;
    CString fontFace;
    int fontSize = 1; // D, points
    bool bold = false;
    bool italic = false;
    COLORREF fontColor = 0;
    int centreMultiplier = 9; // CurveGenHeightMultiplier1
    int curveMultiplier = 9; // CurveGenHeightMultiplier2
    COLORREF lineColor = 0;
    int lineWidth = 0;
    int lineStyle = 0;
    int locationX = 0;
    int locationY = 0;
};
