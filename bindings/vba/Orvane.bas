Attribute VB_Name = "Orvane"
' The routines of Orvane.dll for VBA and VB6.  Made by cmake/bindings.cmake
' from src/orvane.exports, do not edit.
'
' Arrays: pass the first element, ByRef: VCpy 2#, x(0), y(0), n.  An element
' further in passes the part from there on: a block inside a matrix is
' MCpyBlock "N", 1#, a(r + lda * c), lda, rows, cols, d(0), ldd.
' Matrices are column-major (a(r + rows * c) holds row r, column c).
' Flags: "N" or "T" (only the first character counts).
' Dimensions are Long, 32 bits, in 32- and 64-bit Office alike.
' A refused request shows a box with the caption DLL_Error and returns.

Option Explicit

#If VBA7 Then
Public Declare PtrSafe Sub MIni Lib "Orvane.dll" (ByRef pdMat As Double, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdVet As Double) ' ordinal 1, 16 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub MCpy Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDim1 As Long, ByVal wDim2 As Long, ByRef pdDest As Double) ' ordinal 2, 28 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub MCpyBlock Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDimS1 As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdDest As Double, ByVal wDimD1 As Long) ' ordinal 3, 36 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub MSum Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMatA As Double, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdMatB As Double) ' ordinal 4, 28 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub MVMul Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDimR As Long, ByVal wDimC As Long, ByRef pdVec As Double, ByVal dBeta As Double, ByRef pdDest As Double) ' ordinal 5, 40 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub MMMul Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMatA As Double, ByVal wDimAR As Long, ByVal wDimAC As Long, ByRef pdMatB As Double, ByVal wDimBC As Long, ByVal dBeta As Double, ByRef pdDest As Double) ' ordinal 6, 44 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub LSolve Lib "Orvane.dll" (ByVal pcFlag As String, ByRef pdMatA As Double, ByVal wDim As Long, ByRef pdDest As Double) ' ordinal 7, 16 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub LPolyFit Lib "Orvane.dll" (ByRef pdTempi As Double, ByRef pdVal As Double, ByVal wDim As Long, ByRef pdPoly As Double, ByVal wGrado As Long) ' ordinal 8, 20 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VCpy Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) ' ordinal 9, 20 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VSwap Lib "Orvane.dll" (ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) ' ordinal 10, 12 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Function VProd Lib "Orvane.dll" (ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) As Double ' ordinal 11, 12 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VProdT Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVecA As Double, ByVal wDimA As Long, ByRef pdVecB As Double, ByVal wDimB As Long, ByRef MRes As Double) ' ordinal 12, 28 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Function VNorm1 Lib "Orvane.dll" (ByRef pdVec As Double, ByVal wDim As Long) As Double ' ordinal 13, 8 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Function VNormMax Lib "Orvane.dll" (ByRef pdVec As Double, ByVal wDim As Long) As Double ' ordinal 14, 8 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VPolyVal Lib "Orvane.dll" (ByRef pdPoly As Double, ByVal wGrado As Long, ByRef pdTempi As Double, ByVal wDim As Long, ByRef pdValori As Double) ' ordinal 15, 20 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VIni Lib "Orvane.dll" (ByRef pdVet As Double, ByVal wDim As Long, ByVal wFirst As Double, ByVal wLast As Double) ' ordinal 16, 24 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VSin Lib "Orvane.dll" (ByRef pdVetX As Double, ByVal wDim As Long, ByRef pdVetY As Double) ' ordinal 17, 12 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VCos Lib "Orvane.dll" (ByRef pdVetX As Double, ByVal wDim As Long, ByRef pdVetY As Double) ' ordinal 18, 12 bytes of arguments on 32-bit Windows
Public Declare PtrSafe Sub VSum Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVetA As Double, ByVal wDim As Long, ByRef pdVetB As Double) ' ordinal 19, 20 bytes of arguments on 32-bit Windows
#Else
Public Declare Sub MIni Lib "Orvane.dll" (ByRef pdMat As Double, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdVet As Double) ' ordinal 1, 16 bytes of arguments on 32-bit Windows
Public Declare Sub MCpy Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDim1 As Long, ByVal wDim2 As Long, ByRef pdDest As Double) ' ordinal 2, 28 bytes of arguments on 32-bit Windows
Public Declare Sub MCpyBlock Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDimS1 As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdDest As Double, ByVal wDimD1 As Long) ' ordinal 3, 36 bytes of arguments on 32-bit Windows
Public Declare Sub MSum Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMatA As Double, ByVal wNumR As Long, ByVal wNumC As Long, ByRef pdMatB As Double) ' ordinal 4, 28 bytes of arguments on 32-bit Windows
Public Declare Sub MVMul Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMat As Double, ByVal wDimR As Long, ByVal wDimC As Long, ByRef pdVec As Double, ByVal dBeta As Double, ByRef pdDest As Double) ' ordinal 5, 40 bytes of arguments on 32-bit Windows
Public Declare Sub MMMul Lib "Orvane.dll" (ByVal pcFlag As String, ByVal dAlpha As Double, ByRef pdMatA As Double, ByVal wDimAR As Long, ByVal wDimAC As Long, ByRef pdMatB As Double, ByVal wDimBC As Long, ByVal dBeta As Double, ByRef pdDest As Double) ' ordinal 6, 44 bytes of arguments on 32-bit Windows
Public Declare Sub LSolve Lib "Orvane.dll" (ByVal pcFlag As String, ByRef pdMatA As Double, ByVal wDim As Long, ByRef pdDest As Double) ' ordinal 7, 16 bytes of arguments on 32-bit Windows
Public Declare Sub LPolyFit Lib "Orvane.dll" (ByRef pdTempi As Double, ByRef pdVal As Double, ByVal wDim As Long, ByRef pdPoly As Double, ByVal wGrado As Long) ' ordinal 8, 20 bytes of arguments on 32-bit Windows
Public Declare Sub VCpy Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) ' ordinal 9, 20 bytes of arguments on 32-bit Windows
Public Declare Sub VSwap Lib "Orvane.dll" (ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) ' ordinal 10, 12 bytes of arguments on 32-bit Windows
Public Declare Function VProd Lib "Orvane.dll" (ByRef pdVec As Double, ByRef pdDest As Double, ByVal wDim As Long) As Double ' ordinal 11, 12 bytes of arguments on 32-bit Windows
Public Declare Sub VProdT Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVecA As Double, ByVal wDimA As Long, ByRef pdVecB As Double, ByVal wDimB As Long, ByRef MRes As Double) ' ordinal 12, 28 bytes of arguments on 32-bit Windows
Public Declare Function VNorm1 Lib "Orvane.dll" (ByRef pdVec As Double, ByVal wDim As Long) As Double ' ordinal 13, 8 bytes of arguments on 32-bit Windows
Public Declare Function VNormMax Lib "Orvane.dll" (ByRef pdVec As Double, ByVal wDim As Long) As Double ' ordinal 14, 8 bytes of arguments on 32-bit Windows
Public Declare Sub VPolyVal Lib "Orvane.dll" (ByRef pdPoly As Double, ByVal wGrado As Long, ByRef pdTempi As Double, ByVal wDim As Long, ByRef pdValori As Double) ' ordinal 15, 20 bytes of arguments on 32-bit Windows
Public Declare Sub VIni Lib "Orvane.dll" (ByRef pdVet As Double, ByVal wDim As Long, ByVal wFirst As Double, ByVal wLast As Double) ' ordinal 16, 24 bytes of arguments on 32-bit Windows
Public Declare Sub VSin Lib "Orvane.dll" (ByRef pdVetX As Double, ByVal wDim As Long, ByRef pdVetY As Double) ' ordinal 17, 12 bytes of arguments on 32-bit Windows
Public Declare Sub VCos Lib "Orvane.dll" (ByRef pdVetX As Double, ByVal wDim As Long, ByRef pdVetY As Double) ' ordinal 18, 12 bytes of arguments on 32-bit Windows
Public Declare Sub VSum Lib "Orvane.dll" (ByVal dAlpha As Double, ByRef pdVetA As Double, ByVal wDim As Long, ByRef pdVetB As Double) ' ordinal 19, 20 bytes of arguments on 32-bit Windows
#End If
