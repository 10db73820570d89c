// The tools of the aircraft-design pack that its palette starts. Each runs its own loop on the prompt
// bar until gCommandState is set.
#pragma once

void AirfoilCommand();         // places an airfoil section chosen in the Airfoil Wizard
void ObscurationPlotCommand(); // the obscuration plot of the model from a viewpoint
void WingCommand();            // draws a wing planform outline
void AreaCurveCommand();       // area and centre-of-gravity distribution curves
void SumCurvesCommand();       // the sum of two distribution curves
void MeanChordCommand();       // the mean geometric chord of tapered and cranked wings
void PerimeterCommand();       // the perimeter distribution curve
void SpaceSplineCommand();     // a space curve from two views
void CurveIntegralCommand();   // the area under a curve
void ImportAirplaneCommand();  // imports an airplane configuration file
void ReplaceCurveCommand();    // replaces a curve keeping its links
void ExportCurvesCommand();    // exports curves as point lists
void PlotCurveCommand();       // slope and curvature plots of curves
