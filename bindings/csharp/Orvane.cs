// The routines of Orvane.dll for C#.  Made by cmake/bindings.cmake from
// src/orvane.exports, do not edit.
//
// Arrays: a double[] passes its first element, ref a[k] the part from
// element k on (a block inside a matrix).  Matrices are column-major.
// Flags: "N" or "T" (only the first character counts).  A refused request
// shows a box with the caption DLL_Error and returns.
// On Linux the library is liborvane.so.1: map Orvane.dll to it (mono: a
// <dllmap> in the program's .config file, .NET: NativeLibrary).
using System.Runtime.InteropServices;

public static class Orvane
{
    public const string Library = "Orvane.dll";

    // Ordinal 1.
    [DllImport(Library, EntryPoint = "MIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MIni([In, Out] double[] pdMat, int wNumR, int wNumC, [In] double[] pdVet);
    [DllImport(Library, EntryPoint = "MIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MIni(ref double pdMat, int wNumR, int wNumC, ref double pdVet);

    // Ordinal 2.
    [DllImport(Library, EntryPoint = "MCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MCpy([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDim1, int wDim2, [In, Out] double[] pdDest);
    [DllImport(Library, EntryPoint = "MCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MCpy([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDim1, int wDim2, ref double pdDest);

    // Ordinal 3.
    [DllImport(Library, EntryPoint = "MCpyBlock", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MCpyBlock([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDimS1, int wNumR, int wNumC, [In, Out] double[] pdDest, int wDimD1);
    [DllImport(Library, EntryPoint = "MCpyBlock", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MCpyBlock([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDimS1, int wNumR, int wNumC, ref double pdDest, int wDimD1);

    // Ordinal 4.
    [DllImport(Library, EntryPoint = "MSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MSum([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMatA, int wNumR, int wNumC, [In, Out] double[] pdMatB);
    [DllImport(Library, EntryPoint = "MSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MSum([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMatA, int wNumR, int wNumC, ref double pdMatB);

    // Ordinal 5.
    [DllImport(Library, EntryPoint = "MVMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MVMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMat, int wDimR, int wDimC, [In] double[] pdVec, double dBeta, [In, Out] double[] pdDest);
    [DllImport(Library, EntryPoint = "MVMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MVMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMat, int wDimR, int wDimC, ref double pdVec, double dBeta, ref double pdDest);

    // Ordinal 6.
    [DllImport(Library, EntryPoint = "MMMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MMMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, [In] double[] pdMatA, int wDimAR, int wDimAC, [In] double[] pdMatB, int wDimBC, double dBeta, [In, Out] double[] pdDest);
    [DllImport(Library, EntryPoint = "MMMul", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void MMMul([MarshalAs(UnmanagedType.LPStr)] string pcFlag, double dAlpha, ref double pdMatA, int wDimAR, int wDimAC, ref double pdMatB, int wDimBC, double dBeta, ref double pdDest);

    // Ordinal 7.
    [DllImport(Library, EntryPoint = "LSolve", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void LSolve([MarshalAs(UnmanagedType.LPStr)] string pcFlag, [In] double[] pdMatA, int wDim, [In, Out] double[] pdDest);
    [DllImport(Library, EntryPoint = "LSolve", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void LSolve([MarshalAs(UnmanagedType.LPStr)] string pcFlag, ref double pdMatA, int wDim, ref double pdDest);

    // Ordinal 8.
    [DllImport(Library, EntryPoint = "LPolyFit", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void LPolyFit([In] double[] pdTempi, [In] double[] pdVal, int wDim, [In, Out] double[] pdPoly, int wGrado);
    [DllImport(Library, EntryPoint = "LPolyFit", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void LPolyFit(ref double pdTempi, ref double pdVal, int wDim, ref double pdPoly, int wGrado);

    // Ordinal 9.
    [DllImport(Library, EntryPoint = "VCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VCpy(double dAlpha, [In] double[] pdVec, [In, Out] double[] pdDest, int wDim);
    [DllImport(Library, EntryPoint = "VCpy", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VCpy(double dAlpha, ref double pdVec, ref double pdDest, int wDim);

    // Ordinal 10.
    [DllImport(Library, EntryPoint = "VSwap", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSwap([In, Out] double[] pdVec, [In, Out] double[] pdDest, int wDim);
    [DllImport(Library, EntryPoint = "VSwap", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSwap(ref double pdVec, ref double pdDest, int wDim);

    // Ordinal 11.
    [DllImport(Library, EntryPoint = "VProd", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VProd([In] double[] pdVec, [In] double[] pdDest, int wDim);
    [DllImport(Library, EntryPoint = "VProd", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VProd(ref double pdVec, ref double pdDest, int wDim);

    // Ordinal 12.
    [DllImport(Library, EntryPoint = "VProdT", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VProdT(double dAlpha, [In] double[] pdVecA, int wDimA, [In] double[] pdVecB, int wDimB, [In, Out] double[] MRes);
    [DllImport(Library, EntryPoint = "VProdT", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VProdT(double dAlpha, ref double pdVecA, int wDimA, ref double pdVecB, int wDimB, ref double MRes);

    // Ordinal 13.
    [DllImport(Library, EntryPoint = "VNorm1", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VNorm1([In] double[] pdVec, int wDim);
    [DllImport(Library, EntryPoint = "VNorm1", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VNorm1(ref double pdVec, int wDim);

    // Ordinal 14.
    [DllImport(Library, EntryPoint = "VNormMax", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VNormMax([In] double[] pdVec, int wDim);
    [DllImport(Library, EntryPoint = "VNormMax", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern double VNormMax(ref double pdVec, int wDim);

    // Ordinal 15.
    [DllImport(Library, EntryPoint = "VPolyVal", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VPolyVal([In] double[] pdPoly, int wGrado, [In] double[] pdTempi, int wDim, [In, Out] double[] pdValori);
    [DllImport(Library, EntryPoint = "VPolyVal", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VPolyVal(ref double pdPoly, int wGrado, ref double pdTempi, int wDim, ref double pdValori);

    // Ordinal 16.
    [DllImport(Library, EntryPoint = "VIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VIni([In, Out] double[] pdVet, int wDim, double wFirst, double wLast);
    [DllImport(Library, EntryPoint = "VIni", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VIni(ref double pdVet, int wDim, double wFirst, double wLast);

    // Ordinal 17.
    [DllImport(Library, EntryPoint = "VSin", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSin([In] double[] pdVetX, int wDim, [In, Out] double[] pdVetY);
    [DllImport(Library, EntryPoint = "VSin", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSin(ref double pdVetX, int wDim, ref double pdVetY);

    // Ordinal 18.
    [DllImport(Library, EntryPoint = "VCos", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VCos([In] double[] pdVetX, int wDim, [In, Out] double[] pdVetY);
    [DllImport(Library, EntryPoint = "VCos", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VCos(ref double pdVetX, int wDim, ref double pdVetY);

    // Ordinal 19.
    [DllImport(Library, EntryPoint = "VSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSum(double dAlpha, [In] double[] pdVetA, int wDim, [In, Out] double[] pdVetB);
    [DllImport(Library, EntryPoint = "VSum", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]
    public static extern void VSum(double dAlpha, ref double pdVetA, int wDim, ref double pdVetB);
}
