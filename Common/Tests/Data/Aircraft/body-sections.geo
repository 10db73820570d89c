; A body of three sections, each a conic over a line, in units of 2 inches; section 2 has a third curve.
[Header]
InchesPerUnit=2
FormatVersion=2.0

[Configurations]
Cfg=

[Header:Cfg]
IsSymetric=TRUE
SymPlane=Y

[Cfg]
Body=Fuselage

[Cfg:Body]
CompType=SectionBody
SectionCnt=3
S1_CrvCnt=2
SC1.1_Type=Conic
SC1.1_Pnt1=0, 0, 0.5
SC1.1_Pnt2=0, 0, -0.5
SC1.1_Ctrl=0, 0.5, 0
SC1.1_Rho=0.5
SC1.2_Type=Line
SC1.2_Pnt1=0, 0, 0.5
SC1.2_Pnt2=0, 0, -0.5
S2_CrvCnt=3
SC2.1_Type=Conic
SC2.1_Pnt1=2, 0, 1
SC2.1_Pnt2=2, 0, -1
SC2.1_Ctrl=2, 1, 0
SC2.1_Rho=0.5
SC2.2_Type=Line
SC2.2_Pnt1=2, 0, 1
SC2.2_Pnt2=2, 0, -1
SC2.3_Type=Line
SC2.3_Pnt1=2, 0, 0
SC2.3_Pnt2=2, 0, 5
S3_CrvCnt=2
SC3.1_Type=Conic
SC3.1_Pnt1=4, 0, 1
SC3.1_Pnt2=4, 0, -1
SC3.1_Ctrl=4, 1, 0
SC3.1_Rho=0.5
SC3.2_Type=Line
SC3.2_Pnt1=4, 0, 1
SC3.2_Pnt2=4, 0, -1
