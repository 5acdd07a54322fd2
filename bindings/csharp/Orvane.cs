// The routines of Orvane.dll for C#.  Made by cmake/bindings.cmake from
// src/orvane.exports, do not edit.
//
// Each routine takes whole arrays (double[]) or spans: ReadOnlySpan<double>
// for what it reads, Span<double> for what it writes, so that a.AsSpan(k)
// passes the part of a from element k on (a block inside a matrix).  Spans
// are compiled on .NET Core and .NET 5 on, and wherever ORVANE_SPAN is
// defined (mono; .NET Framework with the System.Memory package).  Matrices
// are column-major: a flat array, element (r, c) at r + rows * c.
// Flags: "N" or "T" (only the first character counts).
//
// Before it calls the library, a routine checks its arguments and throws:
//   ArgumentNullException        an array or the flag is null;
//   ArgumentOutOfRangeException  a dimension is negative;
//   ArgumentException            an array holds fewer elements than its
//       dimensions address (the library would read or write past its end),
//       VPolyVal's values would overlap its coefficients, or the library
//       itself would refuse the request; the message is then the library's
//       text: a flag other than N or T, a destination that is the same
//       array as a source, LPolyFit's degree too large for the points,
//       MCpyBlock's block too large for its strides.
// The library's own notice (caption DLL_Error) is left for a singular
// system (LSolve, LPolyFit) and for work arrays the heap cannot give.
//
// On Linux the library is liborvane.so.1: map Orvane.dll to it (mono: a
// <dllmap> in the program's .config file, .NET: NativeLibrary).
#if NETCOREAPP || NETSTANDARD2_1_OR_GREATER
#define ORVANE_SPAN
#endif
using System;
using System.Runtime.InteropServices;

public static class Orvane
{
    public const string Library = "Orvane.dll";

    // Ordinal 1.
    public static void MIni(double[] pdMat, int wNumR, int wNumC, double[] pdVet)
    {
        NotNull(pdMat, "pdMat");
        NotNull(pdVet, "pdVet");
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        Holds(pdMat, Area(wNumR, wNumC), "pdMat");
        Holds(pdVet, DiagonalEntries(wNumR, wNumC), "pdVet");
        Native.MIni(pdMat, wNumR, wNumC, pdVet);
    }
#if ORVANE_SPAN
    public static void MIni(Span<double> pdMat, int wNumR, int wNumC, ReadOnlySpan<double> pdVet)
    {
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        Holds(pdMat, Area(wNumR, wNumC), "pdMat");
        Holds(pdVet, DiagonalEntries(wNumR, wNumC), "pdVet");
        Native.MIni(ref MemoryMarshal.GetReference(pdMat), wNumR, wNumC, ref MemoryMarshal.GetReference(pdVet));
    }
#endif

    // Ordinal 2.
    public static void MCpy(string pcFlag, double dAlpha, double[] pdMat, int wDim1, int wDim2, double[] pdDest)
    {
        NotNull(pdMat, "pdMat");
        NotNull(pdDest, "pdDest");
        NotNegative(wDim1, "wDim1");
        NotNegative(wDim2, "wDim2");
        Distinct(pdDest, pdMat, "pdDest", "pdMat");
        Flag(pcFlag, "pcFlag");
        Holds(pdMat, Area(wDim1, wDim2), "pdMat");
        Holds(pdDest, Area(wDim1, wDim2), "pdDest");
        Native.MCpy(pcFlag, dAlpha, pdMat, wDim1, wDim2, pdDest);
    }
#if ORVANE_SPAN
    public static void MCpy(string pcFlag, double dAlpha, ReadOnlySpan<double> pdMat, int wDim1, int wDim2, Span<double> pdDest)
    {
        NotNegative(wDim1, "wDim1");
        NotNegative(wDim2, "wDim2");
        Distinct(pdDest, pdMat, "pdDest", "pdMat");
        Flag(pcFlag, "pcFlag");
        Holds(pdMat, Area(wDim1, wDim2), "pdMat");
        Holds(pdDest, Area(wDim1, wDim2), "pdDest");
        Native.MCpy(pcFlag, dAlpha, ref MemoryMarshal.GetReference(pdMat), wDim1, wDim2, ref MemoryMarshal.GetReference(pdDest));
    }
#endif

    // Ordinal 3.
    public static void MCpyBlock(string pcFlag, double dAlpha, double[] pdMat, int wDimS1, int wNumR, int wNumC, double[] pdDest, int wDimD1)
    {
        NotNull(pdMat, "pdMat");
        NotNull(pdDest, "pdDest");
        NotNegative(wDimS1, "wDimS1");
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        NotNegative(wDimD1, "wDimD1");
        Flag(pcFlag, "pcFlag");
        Refuse(wNumR > wDimS1, ErrDimension);
        Refuse(Pick(pcFlag, wNumR, wNumC) > wDimD1, ErrDimension);
        Holds(pdMat, Block(wNumR, wNumC, wDimS1), "pdMat");
        Holds(pdDest, Pick(pcFlag, Block(wNumR, wNumC, wDimD1), Block(wNumC, wNumR, wDimD1)), "pdDest");
        Native.MCpyBlock(pcFlag, dAlpha, pdMat, wDimS1, wNumR, wNumC, pdDest, wDimD1);
    }
#if ORVANE_SPAN
    public static void MCpyBlock(string pcFlag, double dAlpha, ReadOnlySpan<double> pdMat, int wDimS1, int wNumR, int wNumC, Span<double> pdDest, int wDimD1)
    {
        NotNegative(wDimS1, "wDimS1");
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        NotNegative(wDimD1, "wDimD1");
        Flag(pcFlag, "pcFlag");
        Refuse(wNumR > wDimS1, ErrDimension);
        Refuse(Pick(pcFlag, wNumR, wNumC) > wDimD1, ErrDimension);
        Holds(pdMat, Block(wNumR, wNumC, wDimS1), "pdMat");
        Holds(pdDest, Pick(pcFlag, Block(wNumR, wNumC, wDimD1), Block(wNumC, wNumR, wDimD1)), "pdDest");
        Native.MCpyBlock(pcFlag, dAlpha, ref MemoryMarshal.GetReference(pdMat), wDimS1, wNumR, wNumC, ref MemoryMarshal.GetReference(pdDest), wDimD1);
    }
#endif

    // Ordinal 4.
    public static void MSum(string pcFlag, double dAlpha, double[] pdMatA, int wNumR, int wNumC, double[] pdMatB)
    {
        NotNull(pdMatA, "pdMatA");
        NotNull(pdMatB, "pdMatB");
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wNumR, wNumC), "pdMatA");
        Holds(pdMatB, Area(wNumR, wNumC), "pdMatB");
        Native.MSum(pcFlag, dAlpha, pdMatA, wNumR, wNumC, pdMatB);
    }
#if ORVANE_SPAN
    public static void MSum(string pcFlag, double dAlpha, ReadOnlySpan<double> pdMatA, int wNumR, int wNumC, Span<double> pdMatB)
    {
        NotNegative(wNumR, "wNumR");
        NotNegative(wNumC, "wNumC");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wNumR, wNumC), "pdMatA");
        Holds(pdMatB, Area(wNumR, wNumC), "pdMatB");
        Native.MSum(pcFlag, dAlpha, ref MemoryMarshal.GetReference(pdMatA), wNumR, wNumC, ref MemoryMarshal.GetReference(pdMatB));
    }
#endif

    // Ordinal 5.
    public static void MVMul(string pcFlag, double dAlpha, double[] pdMat, int wDimR, int wDimC, double[] pdVec, double dBeta, double[] pdDest)
    {
        NotNull(pdMat, "pdMat");
        NotNull(pdVec, "pdVec");
        NotNull(pdDest, "pdDest");
        NotNegative(wDimR, "wDimR");
        NotNegative(wDimC, "wDimC");
        Distinct(pdDest, pdVec, "pdDest", "pdVec");
        Flag(pcFlag, "pcFlag");
        Holds(pdMat, Area(wDimR, wDimC), "pdMat");
        Holds(pdVec, Pick(pcFlag, wDimC, wDimR), "pdVec");
        Holds(pdDest, Pick(pcFlag, wDimR, wDimC), "pdDest");
        Native.MVMul(pcFlag, dAlpha, pdMat, wDimR, wDimC, pdVec, dBeta, pdDest);
    }
#if ORVANE_SPAN
    public static void MVMul(string pcFlag, double dAlpha, ReadOnlySpan<double> pdMat, int wDimR, int wDimC, ReadOnlySpan<double> pdVec, double dBeta, Span<double> pdDest)
    {
        NotNegative(wDimR, "wDimR");
        NotNegative(wDimC, "wDimC");
        Distinct(pdDest, pdVec, "pdDest", "pdVec");
        Flag(pcFlag, "pcFlag");
        Holds(pdMat, Area(wDimR, wDimC), "pdMat");
        Holds(pdVec, Pick(pcFlag, wDimC, wDimR), "pdVec");
        Holds(pdDest, Pick(pcFlag, wDimR, wDimC), "pdDest");
        Native.MVMul(pcFlag, dAlpha, ref MemoryMarshal.GetReference(pdMat), wDimR, wDimC, ref MemoryMarshal.GetReference(pdVec), dBeta, ref MemoryMarshal.GetReference(pdDest));
    }
#endif

    // Ordinal 6.
    public static void MMMul(string pcFlag, double dAlpha, double[] pdMatA, int wDimAR, int wDimAC, double[] pdMatB, int wDimBC, double dBeta, double[] pdDest)
    {
        NotNull(pdMatA, "pdMatA");
        NotNull(pdMatB, "pdMatB");
        NotNull(pdDest, "pdDest");
        NotNegative(wDimAR, "wDimAR");
        NotNegative(wDimAC, "wDimAC");
        NotNegative(wDimBC, "wDimBC");
        Distinct(pdDest, pdMatA, "pdDest", "pdMatA");
        Distinct(pdDest, pdMatB, "pdDest", "pdMatB");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wDimAR, wDimAC), "pdMatA");
        Holds(pdMatB, Area(Pick(pcFlag, wDimAC, wDimAR), wDimBC), "pdMatB");
        Holds(pdDest, Area(Pick(pcFlag, wDimAR, wDimAC), wDimBC), "pdDest");
        Native.MMMul(pcFlag, dAlpha, pdMatA, wDimAR, wDimAC, pdMatB, wDimBC, dBeta, pdDest);
    }
#if ORVANE_SPAN
    public static void MMMul(string pcFlag, double dAlpha, ReadOnlySpan<double> pdMatA, int wDimAR, int wDimAC, ReadOnlySpan<double> pdMatB, int wDimBC, double dBeta, Span<double> pdDest)
    {
        NotNegative(wDimAR, "wDimAR");
        NotNegative(wDimAC, "wDimAC");
        NotNegative(wDimBC, "wDimBC");
        Distinct(pdDest, pdMatA, "pdDest", "pdMatA");
        Distinct(pdDest, pdMatB, "pdDest", "pdMatB");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wDimAR, wDimAC), "pdMatA");
        Holds(pdMatB, Area(Pick(pcFlag, wDimAC, wDimAR), wDimBC), "pdMatB");
        Holds(pdDest, Area(Pick(pcFlag, wDimAR, wDimAC), wDimBC), "pdDest");
        Native.MMMul(pcFlag, dAlpha, ref MemoryMarshal.GetReference(pdMatA), wDimAR, wDimAC, ref MemoryMarshal.GetReference(pdMatB), wDimBC, dBeta, ref MemoryMarshal.GetReference(pdDest));
    }
#endif

    // Ordinal 7.
    public static void LSolve(string pcFlag, double[] pdMatA, int wDim, double[] pdDest)
    {
        NotNull(pdMatA, "pdMatA");
        NotNull(pdDest, "pdDest");
        NotNegative(wDim, "wDim");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wDim, wDim), "pdMatA");
        Holds(pdDest, wDim, "pdDest");
        Native.LSolve(pcFlag, pdMatA, wDim, pdDest);
    }
#if ORVANE_SPAN
    public static void LSolve(string pcFlag, ReadOnlySpan<double> pdMatA, int wDim, Span<double> pdDest)
    {
        NotNegative(wDim, "wDim");
        Flag(pcFlag, "pcFlag");
        Holds(pdMatA, Area(wDim, wDim), "pdMatA");
        Holds(pdDest, wDim, "pdDest");
        Native.LSolve(pcFlag, ref MemoryMarshal.GetReference(pdMatA), wDim, ref MemoryMarshal.GetReference(pdDest));
    }
#endif

    // Ordinal 8.
    public static void LPolyFit(double[] pdTempi, double[] pdVal, int wDim, double[] pdPoly, int wGrado)
    {
        NotNull(pdTempi, "pdTempi");
        NotNull(pdVal, "pdVal");
        NotNull(pdPoly, "pdPoly");
        NotNegative(wDim, "wDim");
        NotNegative(wGrado, "wGrado");
        Refuse(wDim < Coefficients(wGrado), ErrDegree);
        Holds(pdTempi, wDim, "pdTempi");
        Holds(pdVal, wDim, "pdVal");
        Holds(pdPoly, Coefficients(wGrado), "pdPoly");
        Native.LPolyFit(pdTempi, pdVal, wDim, pdPoly, wGrado);
    }
#if ORVANE_SPAN
    public static void LPolyFit(ReadOnlySpan<double> pdTempi, ReadOnlySpan<double> pdVal, int wDim, Span<double> pdPoly, int wGrado)
    {
        NotNegative(wDim, "wDim");
        NotNegative(wGrado, "wGrado");
        Refuse(wDim < Coefficients(wGrado), ErrDegree);
        Holds(pdTempi, wDim, "pdTempi");
        Holds(pdVal, wDim, "pdVal");
        Holds(pdPoly, Coefficients(wGrado), "pdPoly");
        Native.LPolyFit(ref MemoryMarshal.GetReference(pdTempi), ref MemoryMarshal.GetReference(pdVal), wDim, ref MemoryMarshal.GetReference(pdPoly), wGrado);
    }
#endif

    // Ordinal 9.
    public static void VCpy(double dAlpha, double[] pdVec, double[] pdDest, int wDim)
    {
        NotNull(pdVec, "pdVec");
        NotNull(pdDest, "pdDest");
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        Native.VCpy(dAlpha, pdVec, pdDest, wDim);
    }
#if ORVANE_SPAN
    public static void VCpy(double dAlpha, ReadOnlySpan<double> pdVec, Span<double> pdDest, int wDim)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        Native.VCpy(dAlpha, ref MemoryMarshal.GetReference(pdVec), ref MemoryMarshal.GetReference(pdDest), wDim);
    }
#endif

    // Ordinal 10.
    public static void VSwap(double[] pdVec, double[] pdDest, int wDim)
    {
        NotNull(pdVec, "pdVec");
        NotNull(pdDest, "pdDest");
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        Native.VSwap(pdVec, pdDest, wDim);
    }
#if ORVANE_SPAN
    public static void VSwap(Span<double> pdVec, Span<double> pdDest, int wDim)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        Native.VSwap(ref MemoryMarshal.GetReference(pdVec), ref MemoryMarshal.GetReference(pdDest), wDim);
    }
#endif

    // Ordinal 11.
    public static double VProd(double[] pdVec, double[] pdDest, int wDim)
    {
        NotNull(pdVec, "pdVec");
        NotNull(pdDest, "pdDest");
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        return Native.VProd(pdVec, pdDest, wDim);
    }
#if ORVANE_SPAN
    public static double VProd(ReadOnlySpan<double> pdVec, ReadOnlySpan<double> pdDest, int wDim)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        Holds(pdDest, wDim, "pdDest");
        return Native.VProd(ref MemoryMarshal.GetReference(pdVec), ref MemoryMarshal.GetReference(pdDest), wDim);
    }
#endif

    // Ordinal 12.
    public static void VProdT(double dAlpha, double[] pdVecA, int wDimA, double[] pdVecB, int wDimB, double[] MRes)
    {
        NotNull(pdVecA, "pdVecA");
        NotNull(pdVecB, "pdVecB");
        NotNull(MRes, "MRes");
        NotNegative(wDimA, "wDimA");
        NotNegative(wDimB, "wDimB");
        Holds(pdVecA, wDimA, "pdVecA");
        Holds(pdVecB, wDimB, "pdVecB");
        Holds(MRes, Area(wDimA, wDimB), "MRes");
        Native.VProdT(dAlpha, pdVecA, wDimA, pdVecB, wDimB, MRes);
    }
#if ORVANE_SPAN
    public static void VProdT(double dAlpha, ReadOnlySpan<double> pdVecA, int wDimA, ReadOnlySpan<double> pdVecB, int wDimB, Span<double> MRes)
    {
        NotNegative(wDimA, "wDimA");
        NotNegative(wDimB, "wDimB");
        Holds(pdVecA, wDimA, "pdVecA");
        Holds(pdVecB, wDimB, "pdVecB");
        Holds(MRes, Area(wDimA, wDimB), "MRes");
        Native.VProdT(dAlpha, ref MemoryMarshal.GetReference(pdVecA), wDimA, ref MemoryMarshal.GetReference(pdVecB), wDimB, ref MemoryMarshal.GetReference(MRes));
    }
#endif

    // Ordinal 13.
    public static double VNorm1(double[] pdVec, int wDim)
    {
        NotNull(pdVec, "pdVec");
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        return Native.VNorm1(pdVec, wDim);
    }
#if ORVANE_SPAN
    public static double VNorm1(ReadOnlySpan<double> pdVec, int wDim)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        return Native.VNorm1(ref MemoryMarshal.GetReference(pdVec), wDim);
    }
#endif

    // Ordinal 14.
    public static double VNormMax(double[] pdVec, int wDim)
    {
        NotNull(pdVec, "pdVec");
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        return Native.VNormMax(pdVec, wDim);
    }
#if ORVANE_SPAN
    public static double VNormMax(ReadOnlySpan<double> pdVec, int wDim)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVec, wDim, "pdVec");
        return Native.VNormMax(ref MemoryMarshal.GetReference(pdVec), wDim);
    }
#endif

    // Ordinal 15.
    public static void VPolyVal(double[] pdPoly, int wGrado, double[] pdTempi, int wDim, double[] pdValori)
    {
        NotNull(pdPoly, "pdPoly");
        NotNull(pdTempi, "pdTempi");
        NotNull(pdValori, "pdValori");
        NotNegative(wGrado, "wGrado");
        NotNegative(wDim, "wDim");
        Holds(pdPoly, Coefficients(wGrado), "pdPoly");
        Holds(pdTempi, wDim, "pdTempi");
        Holds(pdValori, wDim, "pdValori");
        Apart(pdValori, wDim, pdPoly, Coefficients(wGrado), "pdValori", "pdPoly");
        Native.VPolyVal(pdPoly, wGrado, pdTempi, wDim, pdValori);
    }
#if ORVANE_SPAN
    public static void VPolyVal(ReadOnlySpan<double> pdPoly, int wGrado, ReadOnlySpan<double> pdTempi, int wDim, Span<double> pdValori)
    {
        NotNegative(wGrado, "wGrado");
        NotNegative(wDim, "wDim");
        Holds(pdPoly, Coefficients(wGrado), "pdPoly");
        Holds(pdTempi, wDim, "pdTempi");
        Holds(pdValori, wDim, "pdValori");
        Apart(pdValori, wDim, pdPoly, Coefficients(wGrado), "pdValori", "pdPoly");
        Native.VPolyVal(ref MemoryMarshal.GetReference(pdPoly), wGrado, ref MemoryMarshal.GetReference(pdTempi), wDim, ref MemoryMarshal.GetReference(pdValori));
    }
#endif

    // Ordinal 16.
    public static void VIni(double[] pdVet, int wDim, double wFirst, double wLast)
    {
        NotNull(pdVet, "pdVet");
        NotNegative(wDim, "wDim");
        Holds(pdVet, wDim, "pdVet");
        Native.VIni(pdVet, wDim, wFirst, wLast);
    }
#if ORVANE_SPAN
    public static void VIni(Span<double> pdVet, int wDim, double wFirst, double wLast)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVet, wDim, "pdVet");
        Native.VIni(ref MemoryMarshal.GetReference(pdVet), wDim, wFirst, wLast);
    }
#endif

    // Ordinal 17.
    public static void VSin(double[] pdVetX, int wDim, double[] pdVetY)
    {
        NotNull(pdVetX, "pdVetX");
        NotNull(pdVetY, "pdVetY");
        NotNegative(wDim, "wDim");
        Holds(pdVetX, wDim, "pdVetX");
        Holds(pdVetY, wDim, "pdVetY");
        Native.VSin(pdVetX, wDim, pdVetY);
    }
#if ORVANE_SPAN
    public static void VSin(ReadOnlySpan<double> pdVetX, int wDim, Span<double> pdVetY)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVetX, wDim, "pdVetX");
        Holds(pdVetY, wDim, "pdVetY");
        Native.VSin(ref MemoryMarshal.GetReference(pdVetX), wDim, ref MemoryMarshal.GetReference(pdVetY));
    }
#endif

    // Ordinal 18.
    public static void VCos(double[] pdVetX, int wDim, double[] pdVetY)
    {
        NotNull(pdVetX, "pdVetX");
        NotNull(pdVetY, "pdVetY");
        NotNegative(wDim, "wDim");
        Holds(pdVetX, wDim, "pdVetX");
        Holds(pdVetY, wDim, "pdVetY");
        Native.VCos(pdVetX, wDim, pdVetY);
    }
#if ORVANE_SPAN
    public static void VCos(ReadOnlySpan<double> pdVetX, int wDim, Span<double> pdVetY)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVetX, wDim, "pdVetX");
        Holds(pdVetY, wDim, "pdVetY");
        Native.VCos(ref MemoryMarshal.GetReference(pdVetX), wDim, ref MemoryMarshal.GetReference(pdVetY));
    }
#endif

    // Ordinal 19.
    public static void VSum(double dAlpha, double[] pdVetA, int wDim, double[] pdVetB)
    {
        NotNull(pdVetA, "pdVetA");
        NotNull(pdVetB, "pdVetB");
        NotNegative(wDim, "wDim");
        Holds(pdVetA, wDim, "pdVetA");
        Holds(pdVetB, wDim, "pdVetB");
        Native.VSum(dAlpha, pdVetA, wDim, pdVetB);
    }
#if ORVANE_SPAN
    public static void VSum(double dAlpha, ReadOnlySpan<double> pdVetA, int wDim, Span<double> pdVetB)
    {
        NotNegative(wDim, "wDim");
        Holds(pdVetA, wDim, "pdVetA");
        Holds(pdVetB, wDim, "pdVetB");
        Native.VSum(dAlpha, ref MemoryMarshal.GetReference(pdVetA), wDim, ref MemoryMarshal.GetReference(pdVetB));
    }
#endif

    // ---- The checks, made before any call of the library ----

    // The library's message numbers and texts (resources/messages.h).
    const int ErrFlag = 1;
    const int ErrSameArray = 2;
    const int ErrDegree = 3;
    const int ErrDimension = 4;
    const int ErrSingular = 5;
    static readonly string[] Messages = {
        null,
        "Only 'T' or 'N' flag allowed !",
        "Destination and source array can't be the same !",
        "Polynomial degree too large with this number of data !",
        "Dimension of array is incompatible !",
        "Matrix is singular or bad scaled !"
    };

    static void NotNull(object a, string name)
    {
        if (a == null) throw new ArgumentNullException(name);
    }

    // The library would take a negative dimension for 0; it is a mistake.
    static void NotNegative(int w, string name)
    {
        if (w < 0) throw new ArgumentOutOfRangeException(name, w, name + " is negative");
    }

    // A refusal the library would make, with its text.
    static void Refuse(bool refused, int code)
    {
        if (refused) throw new ArgumentException(Messages[code]);
    }

    // Only the first character counts, as in the library.
    static void Flag(string pcFlag, string name)
    {
        if (pcFlag == null) throw new ArgumentNullException(name);
        if (pcFlag.Length == 0 || "NnTt".IndexOf(pcFlag[0]) < 0)
            throw new ArgumentException(Messages[ErrFlag], name);
    }

    static long Pick(string pcFlag, long plain, long transposed)
    {
        return pcFlag[0] == 'T' || pcFlag[0] == 't' ? transposed : plain;
    }

    static long Area(long rows, long cols)
    {
        return rows * cols;
    }

    // A block of cols columns of rows elements, stride apart.
    static long Block(long rows, long cols, long stride)
    {
        return rows > 0 && cols > 0 ? (cols - 1) * stride + rows : 0;
    }

    static long Coefficients(long wGrado)
    {
        return wGrado + 1;
    }

    // MIni writes pdVet[column] at the indices k * (rows + 1) below rows * cols.
    static long DiagonalEntries(long rows, long cols)
    {
        if (rows == 0 || cols == 0) return 0;
        long k = (rows * cols - 1) / (rows + 1);
        return k + k / rows + 1;
    }

    static string Short(string name, int length, long need)
    {
        return name + " holds " + length + " elements, fewer than the " + need +
               " its dimensions address";
    }

    static void Holds(double[] a, long need, string name)
    {
        if (a.Length < need) throw new ArgumentException(Short(name, a.Length, need), name);
    }

    // The library refuses a destination at a source's address.
    static void Distinct(double[] dest, double[] source, string destName, string sourceName)
    {
        if (ReferenceEquals(dest, source)) throw new ArgumentException(Messages[ErrSameArray], destName);
    }

    // Two arrays share elements only when they are one array.
    static void Apart(double[] a, long n, double[] b, long m, string aName, string bName)
    {
        if (ReferenceEquals(a, b) && n > 0 && m > 0)
            throw new ArgumentException(aName + " must not share elements with " + bName, aName);
    }
#if ORVANE_SPAN

    static void Holds(ReadOnlySpan<double> a, long need, string name)
    {
        if (a.Length < need) throw new ArgumentException(Short(name, a.Length, need), name);
    }

    // Spans compare equal when they start at one address and are as long.
    static void Distinct(ReadOnlySpan<double> dest, ReadOnlySpan<double> source, string destName,
                         string sourceName)
    {
        if (dest.Slice(0, 0) == source.Slice(0, 0))
            throw new ArgumentException(Messages[ErrSameArray], destName);
    }

    // After Holds, so the lengths fit.
    static void Apart(ReadOnlySpan<double> a, long n, ReadOnlySpan<double> b, long m, string aName,
                      string bName)
    {
        if (a.Slice(0, (int)n).Overlaps(b.Slice(0, (int)m)))
            throw new ArgumentException(aName + " must not share elements with " + bName, aName);
    }
#endif

    // The library's routines, called only once the checks above passed.
    static class Native
    {
        [DllImport(Library, EntryPoint = "MIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MIni([In, Out] double[] pdMat, int wNumR, int wNumC, [In] double[] pdVet);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MIni(ref double pdMat, int wNumR, int wNumC, ref double pdVet);
#endif
        [DllImport(Library, EntryPoint = "MCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MCpy([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDim1, int wDim2, [In, Out] double[] pdDest);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MCpy([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDim1, int wDim2, ref double pdDest);
#endif
        [DllImport(Library, EntryPoint = "MCpyBlock", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MCpyBlock([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDimS1, int wNumR, int wNumC, [In, Out] double[] pdDest, int wDimD1);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MCpyBlock", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MCpyBlock([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDimS1, int wNumR, int wNumC, ref double pdDest, int wDimD1);
#endif
        [DllImport(Library, EntryPoint = "MSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MSum([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMatA, int wNumR, int wNumC, [In, Out] double[] pdMatB);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MSum([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMatA, int wNumR, int wNumC, ref double pdMatB);
#endif
        [DllImport(Library, EntryPoint = "MVMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MVMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDimR, int wDimC, [In] double[] pdVec, double dBeta, [In, Out] double[] pdDest);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MVMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MVMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDimR, int wDimC, ref double pdVec, double dBeta, ref double pdDest);
#endif
        [DllImport(Library, EntryPoint = "MMMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MMMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMatA, int wDimAR, int wDimAC, [In] double[] pdMatB, int wDimBC, double dBeta, [In, Out] double[] pdDest);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "MMMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void MMMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMatA, int wDimAR, int wDimAC, ref double pdMatB, int wDimBC, double dBeta, ref double pdDest);
#endif
        [DllImport(Library, EntryPoint = "LSolve", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void LSolve([MarshalAs(UnmanagedType.LPStr)] string pcFlag, [In] double[] pdMatA, int wDim, [In, Out] double[] pdDest);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "LSolve", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void LSolve([MarshalAs(UnmanagedType.LPStr)] string pcFlag, ref double pdMatA, int wDim, ref double pdDest);
#endif
        [DllImport(Library, EntryPoint = "LPolyFit", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void LPolyFit([In] double[] pdTempi, [In] double[] pdVal, int wDim, [In, Out] double[] pdPoly, int wGrado);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "LPolyFit", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void LPolyFit(ref double pdTempi, ref double pdVal, int wDim, ref double pdPoly, int wGrado);
#endif
        [DllImport(Library, EntryPoint = "VCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VCpy(double dAlpha, [In] double[] pdVec, [In, Out] double[] pdDest, int wDim);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VCpy(double dAlpha, ref double pdVec, ref double pdDest, int wDim);
#endif
        [DllImport(Library, EntryPoint = "VSwap", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSwap([In, Out] double[] pdVec, [In, Out] double[] pdDest, int wDim);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VSwap", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSwap(ref double pdVec, ref double pdDest, int wDim);
#endif
        [DllImport(Library, EntryPoint = "VProd", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VProd([In] double[] pdVec, [In] double[] pdDest, int wDim);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VProd", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VProd(ref double pdVec, ref double pdDest, int wDim);
#endif
        [DllImport(Library, EntryPoint = "VProdT", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VProdT(double dAlpha, [In] double[] pdVecA, int wDimA, [In] double[] pdVecB, int wDimB, [In, Out] double[] MRes);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VProdT", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VProdT(double dAlpha, ref double pdVecA, int wDimA, ref double pdVecB, int wDimB, ref double MRes);
#endif
        [DllImport(Library, EntryPoint = "VNorm1", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VNorm1([In] double[] pdVec, int wDim);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VNorm1", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VNorm1(ref double pdVec, int wDim);
#endif
        [DllImport(Library, EntryPoint = "VNormMax", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VNormMax([In] double[] pdVec, int wDim);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VNormMax", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern double VNormMax(ref double pdVec, int wDim);
#endif
        [DllImport(Library, EntryPoint = "VPolyVal", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VPolyVal([In] double[] pdPoly, int wGrado, [In] double[] pdTempi, int wDim, [In, Out] double[] pdValori);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VPolyVal", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VPolyVal(ref double pdPoly, int wGrado, ref double pdTempi, int wDim, ref double pdValori);
#endif
        [DllImport(Library, EntryPoint = "VIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VIni([In, Out] double[] pdVet, int wDim, double wFirst, double wLast);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VIni(ref double pdVet, int wDim, double wFirst, double wLast);
#endif
        [DllImport(Library, EntryPoint = "VSin", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSin([In] double[] pdVetX, int wDim, [In, Out] double[] pdVetY);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VSin", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSin(ref double pdVetX, int wDim, ref double pdVetY);
#endif
        [DllImport(Library, EntryPoint = "VCos", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VCos([In] double[] pdVetX, int wDim, [In, Out] double[] pdVetY);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VCos", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VCos(ref double pdVetX, int wDim, ref double pdVetY);
#endif
        [DllImport(Library, EntryPoint = "VSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSum(double dAlpha, [In] double[] pdVetA, int wDim, [In, Out] double[] pdVetB);
#if ORVANE_SPAN
        [DllImport(Library, EntryPoint = "VSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
        internal static extern void VSum(double dAlpha, ref double pdVetA, int wDim, ref double pdVetB);
#endif
    }
}
