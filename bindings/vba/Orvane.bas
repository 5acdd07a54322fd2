Attribute VB_Name = "Orvane"
' The routines of Orvane.dll for VBA and VB6.  Made by cmake/bindings.cmake
' from src/orvane.exports, do not edit.
'
' Each routine takes whole arrays of Doubles, with any bounds, one- or
' two-dimensional (a matrix as Dim a(0 To rows - 1, 0 To cols - 1), whose
' first index varies fastest: column-major, as the library stores it).
' Flags: "N" or "T" (only the first character counts).  Dimensions are Long,
' 32 bits, in 32- and 64-bit Office alike.
'
' Before it calls the library, a routine checks its arguments and raises:
'   9  an array is not allocated, or holds fewer elements than its
'      dimensions address (the library would read or write past its end);
'   5  a dimension is negative, or an array has more than two dimensions,
'      or VPolyVal's pdValori is its pdPoly;
'   vbObjectError + 512 + n  a request the library itself refuses with its
'      message n, whose text is Err.Description: 1 a flag other than N or T,
'      2 a destination that is the same array as a source, 3 LPolyFit's
'      degree too large for the points, 4 MCpyBlock's block too large for
'      its strides.
' The library's own box (caption DLL_Error) is left for a singular system
' (LSolve, LPolyFit) and for work arrays the heap cannot give.

Option Explicit

#If VBA7 Then
Private Declare PtrSafe Sub NativeMIni Lib "Orvane.dll" Alias "MIni" (ByVal pdMat As LongPtr, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdVet As LongPtr) ' ordinal 1, 16 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeMCpy Lib "Orvane.dll" Alias "MCpy" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As LongPtr, ByVal wDim1 As Long, ByVal wDim2 As Long, ByVal pdDest As LongPtr) ' ordinal 2, 28 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeMCpyBlock Lib "Orvane.dll" Alias "MCpyBlock" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As LongPtr, ByVal wDimS1 As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdDest As LongPtr, ByVal wDimD1 As Long) ' ordinal 3, 36 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeMSum Lib "Orvane.dll" Alias "MSum" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMatA As LongPtr, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdMatB As LongPtr) ' ordinal 4, 28 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeMVMul Lib "Orvane.dll" Alias "MVMul" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As LongPtr, ByVal wDimR As Long, ByVal wDimC As Long, ByVal pdVec As LongPtr, ByVal dBeta As Double, ByVal pdDest As LongPtr) ' ordinal 5, 40 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeMMMul Lib "Orvane.dll" Alias "MMMul" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMatA As LongPtr, ByVal wDimAR As Long, ByVal wDimAC As Long, ByVal pdMatB As LongPtr, ByVal wDimBC As Long, ByVal dBeta As Double, ByVal pdDest As LongPtr) ' ordinal 6, 44 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeLSolve Lib "Orvane.dll" Alias "LSolve" (ByVal pcFlag As String, ByVal pdMatA As LongPtr, ByVal wDim As Long, ByVal pdDest As LongPtr) ' ordinal 7, 16 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeLPolyFit Lib "Orvane.dll" Alias "LPolyFit" (ByVal pdTempi As LongPtr, ByVal pdVal As LongPtr, ByVal wDim As Long, ByVal pdPoly As LongPtr, ByVal wGrado As Long) ' ordinal 8, 20 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVCpy Lib "Orvane.dll" Alias "VCpy" (ByVal dAlpha As Double, ByVal pdVec As LongPtr, ByVal pdDest As LongPtr, ByVal wDim As Long) ' ordinal 9, 20 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVSwap Lib "Orvane.dll" Alias "VSwap" (ByVal pdVec As LongPtr, ByVal pdDest As LongPtr, ByVal wDim As Long) ' ordinal 10, 12 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Function NativeVProd Lib "Orvane.dll" Alias "VProd" (ByVal pdVec As LongPtr, ByVal pdDest As LongPtr, ByVal wDim As Long) As Double ' ordinal 11, 12 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVProdT Lib "Orvane.dll" Alias "VProdT" (ByVal dAlpha As Double, ByVal pdVecA As LongPtr, ByVal wDimA As Long, ByVal pdVecB As LongPtr, ByVal wDimB As Long, ByVal MRes As LongPtr) ' ordinal 12, 28 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Function NativeVNorm1 Lib "Orvane.dll" Alias "VNorm1" (ByVal pdVec As LongPtr, ByVal wDim As Long) As Double ' ordinal 13, 8 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Function NativeVNormMax Lib "Orvane.dll" Alias "VNormMax" (ByVal pdVec As LongPtr, ByVal wDim As Long) As Double ' ordinal 14, 8 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVPolyVal Lib "Orvane.dll" Alias "VPolyVal" (ByVal pdPoly As LongPtr, ByVal wGrado As Long, ByVal pdTempi As LongPtr, ByVal wDim As Long, ByVal pdValori As LongPtr) ' ordinal 15, 20 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVIni Lib "Orvane.dll" Alias "VIni" (ByVal pdVet As LongPtr, ByVal wDim As Long, ByVal wFirst As Double, ByVal wLast As Double) ' ordinal 16, 24 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVSin Lib "Orvane.dll" Alias "VSin" (ByVal pdVetX As LongPtr, ByVal wDim As Long, ByVal pdVetY As LongPtr) ' ordinal 17, 12 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVCos Lib "Orvane.dll" Alias "VCos" (ByVal pdVetX As LongPtr, ByVal wDim As Long, ByVal pdVetY As LongPtr) ' ordinal 18, 12 bytes of arguments on 32-bit Windows
Private Declare PtrSafe Sub NativeVSum Lib "Orvane.dll" Alias "VSum" (ByVal dAlpha As Double, ByVal pdVetA As LongPtr, ByVal wDim As Long, ByVal pdVetB As LongPtr) ' ordinal 19, 20 bytes of arguments on 32-bit Windows
#Else
Private Declare Sub NativeMIni Lib "Orvane.dll" Alias "MIni" (ByVal pdMat As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdVet As Long) ' ordinal 1, 16 bytes of arguments on 32-bit Windows
Private Declare Sub NativeMCpy Lib "Orvane.dll" Alias "MCpy" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As Long, ByVal wDim1 As Long, ByVal wDim2 As Long, ByVal pdDest As Long) ' ordinal 2, 28 bytes of arguments on 32-bit Windows
Private Declare Sub NativeMCpyBlock Lib "Orvane.dll" Alias "MCpyBlock" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As Long, ByVal wDimS1 As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdDest As Long, ByVal wDimD1 As Long) ' ordinal 3, 36 bytes of arguments on 32-bit Windows
Private Declare Sub NativeMSum Lib "Orvane.dll" Alias "MSum" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMatA As Long, ByVal wNumR As Long, ByVal wNumC As Long, ByVal pdMatB As Long) ' ordinal 4, 28 bytes of arguments on 32-bit Windows
Private Declare Sub NativeMVMul Lib "Orvane.dll" Alias "MVMul" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMat As Long, ByVal wDimR As Long, ByVal wDimC As Long, ByVal pdVec As Long, ByVal dBeta As Double, ByVal pdDest As Long) ' ordinal 5, 40 bytes of arguments on 32-bit Windows
Private Declare Sub NativeMMMul Lib "Orvane.dll" Alias "MMMul" (ByVal pcFlag As String, ByVal dAlpha As Double, ByVal pdMatA As Long, ByVal wDimAR As Long, ByVal wDimAC As Long, ByVal pdMatB As Long, ByVal wDimBC As Long, ByVal dBeta As Double, ByVal pdDest As Long) ' ordinal 6, 44 bytes of arguments on 32-bit Windows
Private Declare Sub NativeLSolve Lib "Orvane.dll" Alias "LSolve" (ByVal pcFlag As String, ByVal pdMatA As Long, ByVal wDim As Long, ByVal pdDest As Long) ' ordinal 7, 16 bytes of arguments on 32-bit Windows
Private Declare Sub NativeLPolyFit Lib "Orvane.dll" Alias "LPolyFit" (ByVal pdTempi As Long, ByVal pdVal As Long, ByVal wDim As Long, ByVal pdPoly As Long, ByVal wGrado As Long) ' ordinal 8, 20 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVCpy Lib "Orvane.dll" Alias "VCpy" (ByVal dAlpha As Double, ByVal pdVec As Long, ByVal pdDest As Long, ByVal wDim As Long) ' ordinal 9, 20 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVSwap Lib "Orvane.dll" Alias "VSwap" (ByVal pdVec As Long, ByVal pdDest As Long, ByVal wDim As Long) ' ordinal 10, 12 bytes of arguments on 32-bit Windows
Private Declare Function NativeVProd Lib "Orvane.dll" Alias "VProd" (ByVal pdVec As Long, ByVal pdDest As Long, ByVal wDim As Long) As Double ' ordinal 11, 12 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVProdT Lib "Orvane.dll" Alias "VProdT" (ByVal dAlpha As Double, ByVal pdVecA As Long, ByVal wDimA As Long, ByVal pdVecB As Long, ByVal wDimB As Long, ByVal MRes As Long) ' ordinal 12, 28 bytes of arguments on 32-bit Windows
Private Declare Function NativeVNorm1 Lib "Orvane.dll" Alias "VNorm1" (ByVal pdVec As Long, ByVal wDim As Long) As Double ' ordinal 13, 8 bytes of arguments on 32-bit Windows
Private Declare Function NativeVNormMax Lib "Orvane.dll" Alias "VNormMax" (ByVal pdVec As Long, ByVal wDim As Long) As Double ' ordinal 14, 8 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVPolyVal Lib "Orvane.dll" Alias "VPolyVal" (ByVal pdPoly As Long, ByVal wGrado As Long, ByVal pdTempi As Long, ByVal wDim As Long, ByVal pdValori As Long) ' ordinal 15, 20 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVIni Lib "Orvane.dll" Alias "VIni" (ByVal pdVet As Long, ByVal wDim As Long, ByVal wFirst As Double, ByVal wLast As Double) ' ordinal 16, 24 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVSin Lib "Orvane.dll" Alias "VSin" (ByVal pdVetX As Long, ByVal wDim As Long, ByVal pdVetY As Long) ' ordinal 17, 12 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVCos Lib "Orvane.dll" Alias "VCos" (ByVal pdVetX As Long, ByVal wDim As Long, ByVal pdVetY As Long) ' ordinal 18, 12 bytes of arguments on 32-bit Windows
Private Declare Sub NativeVSum Lib "Orvane.dll" Alias "VSum" (ByVal dAlpha As Double, ByVal pdVetA As Long, ByVal wDim As Long, ByVal pdVetB As Long) ' ordinal 19, 20 bytes of arguments on 32-bit Windows
#End If

' The library's message numbers (resources/messages.h).
Private Const ErrFlag As Long = 1
Private Const ErrSameArray As Long = 2
Private Const ErrDegree As Long = 3
Private Const ErrDimension As Long = 4
Private Const ErrSingular As Long = 5

Private Function Message(ByVal code As Long) As String
    Select Case code
    Case ErrFlag: Message = "Only 'T' or 'N' flag allowed !"
    Case ErrSameArray: Message = "Destination and source array can't be the same !"
    Case ErrDegree: Message = "Polynomial degree too large with this number of data !"
    Case ErrDimension: Message = "Dimension of array is incompatible !"
    Case ErrSingular: Message = "Matrix is singular or bad scaled !"
    End Select
End Function

' A refusal the library would make, raised with its number and text.
Private Sub Refuse(ByVal refused As Boolean, ByVal code As Long, ByVal sRoutine As String)
    If refused Then Err.Raise vbObjectError + 512 + code, "Orvane." & sRoutine, Message(code)
End Sub

' The library would take a negative dimension for 0; it is a mistake.
Private Sub NotNegative(ByVal w As Long, ByVal sName As String, ByVal sRoutine As String)
    If w < 0 Then Err.Raise 5, "Orvane." & sRoutine, sName & " = " & w & " is negative"
End Sub

' Only the first character counts, as in the library.
Private Sub Flag(ByVal pcFlag As String, ByVal sName As String, ByVal sRoutine As String)
    Select Case Left$(pcFlag, 1)
    Case "N", "n", "T", "t"
    Case Else
        Refuse True, ErrFlag, sRoutine
    End Select
End Sub

Private Function Pick(ByVal pcFlag As String, ByVal plain As Double, ByVal transposed As Double) As Double
    If Left$(pcFlag, 1) = "T" Or Left$(pcFlag, 1) = "t" Then Pick = transposed Else Pick = plain
End Function

Private Function Area(ByVal rows As Double, ByVal cols As Double) As Double
    Area = rows * cols
End Function

' A block of cols columns of rows elements, stride apart.
Private Function Block(ByVal rows As Double, ByVal cols As Double, ByVal stride As Double) As Double
    If rows > 0 And cols > 0 Then Block = (cols - 1) * stride + rows Else Block = 0
End Function

Private Function Coefficients(ByVal wGrado As Double) As Double
    Coefficients = wGrado + 1
End Function

' MIni writes pdVet(column) at the indices k * (rows + 1) below rows * cols.
' The quotients are of integers below 2^53, where Int of the quotient of
' two doubles is exact.
Private Function DiagonalEntries(ByVal rows As Double, ByVal cols As Double) As Double
    Dim k As Double
    If rows = 0 Or cols = 0 Then Exit Function
    k = Int((rows * cols - 1) / (rows + 1))
    DiagonalEntries = k + Int(k / rows) + 1
End Function

' The number of dimensions of an array, 0 for one never allocated.
Private Function Rank(a() As Double) As Long
    Dim r As Long, b As Long
    On Error GoTo Done
    Do
        b = LBound(a, r + 1)
        r = r + 1
    Loop
Done:
    Rank = r
End Function

Private Sub Holds(a() As Double, ByVal need As Double, ByVal sName As String, ByVal sRoutine As String)
    Dim have As Double
    Select Case Rank(a)
    Case 0
        Err.Raise 9, "Orvane." & sRoutine, sName & " is not allocated"
    Case 1
        have = CDbl(UBound(a, 1)) - LBound(a, 1) + 1
    Case 2
        have = (CDbl(UBound(a, 1)) - LBound(a, 1) + 1) * (CDbl(UBound(a, 2)) - LBound(a, 2) + 1)
    Case Else
        Err.Raise 5, "Orvane." & sRoutine, sName & " has more than two dimensions"
    End Select
    If have < need Then
        Err.Raise 9, "Orvane." & sRoutine, sName & " holds " & have & " elements, fewer than the " & _
                  need & " its dimensions address"
    End If
End Sub

' The address of an array's first element, which the library is given.
#If VBA7 Then
Private Function First(a() As Double) As LongPtr
#Else
Private Function First(a() As Double) As Long
#End If
    If Rank(a) = 1 Then
        First = VarPtr(a(LBound(a, 1)))
    Else
        First = VarPtr(a(LBound(a, 1), LBound(a, 2)))
    End If
End Function

' The library refuses a destination at a source's address.  An array not
' allocated is left to Holds.
Private Sub Distinct(dest() As Double, source() As Double, ByVal sDest As String, _
                     ByVal sSource As String, ByVal sRoutine As String)
    If Rank(dest) = 0 Or Rank(source) = 0 Then Exit Sub
    If First(dest) = First(source) Then Refuse True, ErrSameArray, sRoutine
End Sub

' Two arrays of VBA share elements only when they are one array.
Private Sub Apart(a() As Double, ByVal n As Double, b() As Double, ByVal m As Double, _
                  ByVal sA As String, ByVal sB As String, ByVal sRoutine As String)
    If n > 0 And m > 0 Then
        If First(a) = First(b) Then
            Err.Raise 5, "Orvane." & sRoutine, sA & " must not share elements with " & sB
        End If
    End If
End Sub

' Ordinal 1.
Public Sub MIni(pdMat() As Double, ByVal wNumR As Long, ByVal wNumC As Long, pdVet() As Double)
    NotNegative wNumR, "wNumR", "MIni"
    NotNegative wNumC, "wNumC", "MIni"
    Holds pdMat, Area(wNumR, wNumC), "pdMat", "MIni"
    Holds pdVet, DiagonalEntries(wNumR, wNumC), "pdVet", "MIni"
    NativeMIni First(pdMat), wNumR, wNumC, First(pdVet)
End Sub

' Ordinal 2.
Public Sub MCpy(ByVal pcFlag As String, ByVal dAlpha As Double, pdMat() As Double, ByVal wDim1 As Long, ByVal wDim2 As Long, pdDest() As Double)
    NotNegative wDim1, "wDim1", "MCpy"
    NotNegative wDim2, "wDim2", "MCpy"
    Distinct pdDest, pdMat, "pdDest", "pdMat", "MCpy"
    Flag pcFlag, "pcFlag", "MCpy"
    Holds pdMat, Area(wDim1, wDim2), "pdMat", "MCpy"
    Holds pdDest, Area(wDim1, wDim2), "pdDest", "MCpy"
    NativeMCpy pcFlag, dAlpha, First(pdMat), wDim1, wDim2, First(pdDest)
End Sub

' Ordinal 3.
Public Sub MCpyBlock(ByVal pcFlag As String, ByVal dAlpha As Double, pdMat() As Double, ByVal wDimS1 As Long, ByVal wNumR As Long, ByVal wNumC As Long, pdDest() As Double, ByVal wDimD1 As Long)
    NotNegative wDimS1, "wDimS1", "MCpyBlock"
    NotNegative wNumR, "wNumR", "MCpyBlock"
    NotNegative wNumC, "wNumC", "MCpyBlock"
    NotNegative wDimD1, "wDimD1", "MCpyBlock"
    Flag pcFlag, "pcFlag", "MCpyBlock"
    Refuse wNumR > wDimS1, ErrDimension, "MCpyBlock"
    Refuse Pick(pcFlag, wNumR, wNumC) > wDimD1, ErrDimension, "MCpyBlock"
    Holds pdMat, Block(wNumR, wNumC, wDimS1), "pdMat", "MCpyBlock"
    Holds pdDest, Pick(pcFlag, Block(wNumR, wNumC, wDimD1), Block(wNumC, wNumR, wDimD1)), "pdDest", "MCpyBlock"
    NativeMCpyBlock pcFlag, dAlpha, First(pdMat), wDimS1, wNumR, wNumC, First(pdDest), wDimD1
End Sub

' Ordinal 4.
Public Sub MSum(ByVal pcFlag As String, ByVal dAlpha As Double, pdMatA() As Double, ByVal wNumR As Long, ByVal wNumC As Long, pdMatB() As Double)
    NotNegative wNumR, "wNumR", "MSum"
    NotNegative wNumC, "wNumC", "MSum"
    Flag pcFlag, "pcFlag", "MSum"
    Holds pdMatA, Area(wNumR, wNumC), "pdMatA", "MSum"
    Holds pdMatB, Area(wNumR, wNumC), "pdMatB", "MSum"
    NativeMSum pcFlag, dAlpha, First(pdMatA), wNumR, wNumC, First(pdMatB)
End Sub

' Ordinal 5.
Public Sub MVMul(ByVal pcFlag As String, ByVal dAlpha As Double, pdMat() As Double, ByVal wDimR As Long, ByVal wDimC As Long, pdVec() As Double, ByVal dBeta As Double, pdDest() As Double)
    NotNegative wDimR, "wDimR", "MVMul"
    NotNegative wDimC, "wDimC", "MVMul"
    Distinct pdDest, pdVec, "pdDest", "pdVec", "MVMul"
    Flag pcFlag, "pcFlag", "MVMul"
    Holds pdMat, Area(wDimR, wDimC), "pdMat", "MVMul"
    Holds pdVec, Pick(pcFlag, wDimC, wDimR), "pdVec", "MVMul"
    Holds pdDest, Pick(pcFlag, wDimR, wDimC), "pdDest", "MVMul"
    NativeMVMul pcFlag, dAlpha, First(pdMat), wDimR, wDimC, First(pdVec), dBeta, First(pdDest)
End Sub

' Ordinal 6.
Public Sub MMMul(ByVal pcFlag As String, ByVal dAlpha As Double, pdMatA() As Double, ByVal wDimAR As Long, ByVal wDimAC As Long, pdMatB() As Double, ByVal wDimBC As Long, ByVal dBeta As Double, pdDest() As Double)
    NotNegative wDimAR, "wDimAR", "MMMul"
    NotNegative wDimAC, "wDimAC", "MMMul"
    NotNegative wDimBC, "wDimBC", "MMMul"
    Distinct pdDest, pdMatA, "pdDest", "pdMatA", "MMMul"
    Distinct pdDest, pdMatB, "pdDest", "pdMatB", "MMMul"
    Flag pcFlag, "pcFlag", "MMMul"
    Holds pdMatA, Area(wDimAR, wDimAC), "pdMatA", "MMMul"
    Holds pdMatB, Area(Pick(pcFlag, wDimAC, wDimAR), wDimBC), "pdMatB", "MMMul"
    Holds pdDest, Area(Pick(pcFlag, wDimAR, wDimAC), wDimBC), "pdDest", "MMMul"
    NativeMMMul pcFlag, dAlpha, First(pdMatA), wDimAR, wDimAC, First(pdMatB), wDimBC, dBeta, First(pdDest)
End Sub

' Ordinal 7.
Public Sub LSolve(ByVal pcFlag As String, pdMatA() As Double, ByVal wDim As Long, pdDest() As Double)
    NotNegative wDim, "wDim", "LSolve"
    Flag pcFlag, "pcFlag", "LSolve"
    Holds pdMatA, Area(wDim, wDim), "pdMatA", "LSolve"
    Holds pdDest, wDim, "pdDest", "LSolve"
    NativeLSolve pcFlag, First(pdMatA), wDim, First(pdDest)
End Sub

' Ordinal 8.
Public Sub LPolyFit(pdTempi() As Double, pdVal() As Double, ByVal wDim As Long, pdPoly() As Double, ByVal wGrado As Long)
    NotNegative wDim, "wDim", "LPolyFit"
    NotNegative wGrado, "wGrado", "LPolyFit"
    Refuse wDim < Coefficients(wGrado), ErrDegree, "LPolyFit"
    Holds pdTempi, wDim, "pdTempi", "LPolyFit"
    Holds pdVal, wDim, "pdVal", "LPolyFit"
    Holds pdPoly, Coefficients(wGrado), "pdPoly", "LPolyFit"
    NativeLPolyFit First(pdTempi), First(pdVal), wDim, First(pdPoly), wGrado
End Sub

' Ordinal 9.
Public Sub VCpy(ByVal dAlpha As Double, pdVec() As Double, pdDest() As Double, ByVal wDim As Long)
    NotNegative wDim, "wDim", "VCpy"
    Holds pdVec, wDim, "pdVec", "VCpy"
    Holds pdDest, wDim, "pdDest", "VCpy"
    NativeVCpy dAlpha, First(pdVec), First(pdDest), wDim
End Sub

' Ordinal 10.
Public Sub VSwap(pdVec() As Double, pdDest() As Double, ByVal wDim As Long)
    NotNegative wDim, "wDim", "VSwap"
    Holds pdVec, wDim, "pdVec", "VSwap"
    Holds pdDest, wDim, "pdDest", "VSwap"
    NativeVSwap First(pdVec), First(pdDest), wDim
End Sub

' Ordinal 11.
Public Function VProd(pdVec() As Double, pdDest() As Double, ByVal wDim As Long) As Double
    NotNegative wDim, "wDim", "VProd"
    Holds pdVec, wDim, "pdVec", "VProd"
    Holds pdDest, wDim, "pdDest", "VProd"
    VProd = NativeVProd(First(pdVec), First(pdDest), wDim)
End Function

' Ordinal 12.
Public Sub VProdT(ByVal dAlpha As Double, pdVecA() As Double, ByVal wDimA As Long, pdVecB() As Double, ByVal wDimB As Long, MRes() As Double)
    NotNegative wDimA, "wDimA", "VProdT"
    NotNegative wDimB, "wDimB", "VProdT"
    Holds pdVecA, wDimA, "pdVecA", "VProdT"
    Holds pdVecB, wDimB, "pdVecB", "VProdT"
    Holds MRes, Area(wDimA, wDimB), "MRes", "VProdT"
    NativeVProdT dAlpha, First(pdVecA), wDimA, First(pdVecB), wDimB, First(MRes)
End Sub

' Ordinal 13.
Public Function VNorm1(pdVec() As Double, ByVal wDim As Long) As Double
    NotNegative wDim, "wDim", "VNorm1"
    Holds pdVec, wDim, "pdVec", "VNorm1"
    VNorm1 = NativeVNorm1(First(pdVec), wDim)
End Function

' Ordinal 14.
Public Function VNormMax(pdVec() As Double, ByVal wDim As Long) As Double
    NotNegative wDim, "wDim", "VNormMax"
    Holds pdVec, wDim, "pdVec", "VNormMax"
    VNormMax = NativeVNormMax(First(pdVec), wDim)
End Function

' Ordinal 15.
Public Sub VPolyVal(pdPoly() As Double, ByVal wGrado As Long, pdTempi() As Double, ByVal wDim As Long, pdValori() As Double)
    NotNegative wGrado, "wGrado", "VPolyVal"
    NotNegative wDim, "wDim", "VPolyVal"
    Holds pdPoly, Coefficients(wGrado), "pdPoly", "VPolyVal"
    Holds pdTempi, wDim, "pdTempi", "VPolyVal"
    Holds pdValori, wDim, "pdValori", "VPolyVal"
    Apart pdValori, wDim, pdPoly, Coefficients(wGrado), "pdValori", "pdPoly", "VPolyVal"
    NativeVPolyVal First(pdPoly), wGrado, First(pdTempi), wDim, First(pdValori)
End Sub

' Ordinal 16.
Public Sub VIni(pdVet() As Double, ByVal wDim As Long, ByVal wFirst As Double, ByVal wLast As Double)
    NotNegative wDim, "wDim", "VIni"
    Holds pdVet, wDim, "pdVet", "VIni"
    NativeVIni First(pdVet), wDim, wFirst, wLast
End Sub

' Ordinal 17.
Public Sub VSin(pdVetX() As Double, ByVal wDim As Long, pdVetY() As Double)
    NotNegative wDim, "wDim", "VSin"
    Holds pdVetX, wDim, "pdVetX", "VSin"
    Holds pdVetY, wDim, "pdVetY", "VSin"
    NativeVSin First(pdVetX), wDim, First(pdVetY)
End Sub

' Ordinal 18.
Public Sub VCos(pdVetX() As Double, ByVal wDim As Long, pdVetY() As Double)
    NotNegative wDim, "wDim", "VCos"
    Holds pdVetX, wDim, "pdVetX", "VCos"
    Holds pdVetY, wDim, "pdVetY", "VCos"
    NativeVCos First(pdVetX), wDim, First(pdVetY)
End Sub

' Ordinal 19.
Public Sub VSum(ByVal dAlpha As Double, pdVetA() As Double, ByVal wDim As Long, pdVetB() As Double)
    NotNegative wDim, "wDim", "VSum"
    Holds pdVetA, wDim, "pdVetA", "VSum"
    Holds pdVetB, wDim, "pdVetB", "VSum"
    NativeVSum dAlpha, First(pdVetA), wDim, First(pdVetB)
End Sub
