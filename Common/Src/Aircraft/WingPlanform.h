// The wing planform record: a straight-tapered wing (or vertical tail) with its derived values, computed
// from one of four sets of given values, and kept in the pack's settings file between uses.
#pragma once

#include "Foundation/Units.h"

#include <cstdint>

// Creation methods (also the names stored in the settings file).
constexpr int32_t kPlanformSpanChords = 15;        // "SPAN_TC_RC_SQC"
constexpr int32_t kPlanformAreaRootChord = 60;     // "AR_S_RC_SQC"
constexpr int32_t kPlanformAreaTaper = 120;        // "AR_S_TR_SQC"
constexpr int32_t kPlanformAreaTaperSweepLE = 240; // "AR_S_TR_SLE"

// Lengths in inches, areas in square inches, angles in degrees.
struct WingPlanform {
    // Method 15 with the defaults of the drawing unit (metric: 15 m span, 4 m root, 1 m tip; others
    // 40 ft, 10 ft, 2 ft), quarter-chord sweep 15 degrees, a wing; every derived value computed.
    explicit WingPlanform(int16_t drawingUnit = GetDrawingUnit());

    // Recomputes the derived values of the record's method; 1, or 0 with the record unchanged when a
    // given value is not positive. Any other method code does nothing (and answers 0).
    int16_t Calculate();
    int16_t CalcFromSpanChords();
    int16_t CalcFromAreaRootChord();
    int16_t CalcFromAreaTaper();
    int16_t CalcFromAreaTaperLeadingSweep();

    // Reads the record from "Sailvane.ini" (when `persist` is set and the file names a method), runs
    // the planform dialog on it and, after OK, writes it back. The dialog's result (nonzero for OK).
    static int16_t LoadOrSave(WingPlanform& record, int16_t persist);
    // The settings of section "WingPlanform" of the file: Read takes the file's values as they stand
    // (false, with the record untouched, when CreateMethod names no method); Write stores all fourteen.
    bool ReadSettings(const char16_t* path);
    void WriteSettings(const char16_t* path) const;

    int32_t CreateMethod = kPlanformSpanChords;
    int16_t IsVertTail = 0;
    double Span = 0;
    double RootChord = 0;
    double TipChord = 0;
    double TaperRatio = 0;
    double SurfaceArea = 0;
    double AspectRatio = 0;
    double SweepLE = 0;
    double SweepTE = 0;
    double SweepQC = 0;
    double MeanChord = 0;
    double MeanChordY = 0;
    double MeanChordN = 0;

private:
    // The span from the aspect ratio and area, stored only when all three are positive.
    bool SpanFromArea();
    void ChordsFromTaper();
    // Leading-edge sweep from the quarter-chord sweep, then the trailing-edge sweep and mean chord.
    void FinishFromQuarterChord();
    void FinishSweepsAndMeanChord();
    double EffectiveAspectRatio() const { return IsVertTail ? 2 * AspectRatio : AspectRatio; }
};

// The name of a method code, null for other codes; the code of a name (any case), 0 for none.
const char16_t* PlanformMethodName(int32_t code);
int32_t ParsePlanformMethod(const char16_t* text);
