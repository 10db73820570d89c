; A wing of two panels, mirrored about y = 0, in inches.
[Header]
Units=Inches
InchesPerUnit=1.0
FormatVersion=1.0

[Configurations]
Plane=Test Plane

[Plane]
Wing=Main Wing

[Plane:Wing]
CompType=LiftingSurface
PanelCnt=2
P1_LERoot=0, 0, 0
P1_TERoot=4, 0, 0
P1_LETip=1, 5, 0
P1_TETip=4, 5, 0
P1_RAirfoil=geo-section.dat
P1_TAirfoil=geo-section.dat
P2_LERoot=1, 5, 0
P2_TERoot=4, 5, 0
P2_LETip=2, 8, 0
P2_TETip=4, 8, 0
P2_RAirfoil=geo-section.dat
P2_TAirfoil=geo-section.dat
