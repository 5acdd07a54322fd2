// Calls through bindings/csharp/Orvane.cs that would make the library read
// or write outside the arrays, or show its box for what the arguments
// alone decide: each must throw before the library is called, leave every
// array as it was and show no notice.  Among them the calls that crashed
// mono or corrupted its heap through the bare declarations.  Around them,
// the uses the contract allows that the checks must let through: zero
// dimensions, in place, MIni's wide matrices, spans inside one array.
//
//   mono hostile.exe SCRATCH
using System;
using System.Collections.Generic;

static class Hostile
{
    const string FlagText = Notices.Flag, SameText = Notices.SameArray, DegreeText = Notices.Degree,
                 DimensionText = Notices.Dimension;

    static string scratch;
    static int failures, checks;

    static void Fail(string what, string why)
    {
        ++failures;
        Console.Error.WriteLine(what + ": " + why);
    }

    static double[] Filled(int n, double first)
    {
        var a = new double[n];
        for (int i = 0; i < n; ++i) a[i] = first + i;
        return a;
    }

    // `call` must throw T, whose message starts with `text` and which names
    // `param` (null: names none), with no notice and `arrays` unchanged.
    static void Throws<T>(string what, string text, string param, Action call, params double[][] arrays)
        where T : ArgumentException
    {
        ++checks;
        var before = new List<double[]>();
        foreach (double[] a in arrays) before.Add((double[])a.Clone());
        Exception thrown = null;
        List<string> notices = Notices.Of(() => {
            try { call(); }
            catch (Exception e) { thrown = e; }
        }, scratch);
        if (thrown == null) Fail(what, "no exception");
        else if (thrown.GetType() != typeof(T)) Fail(what, "threw " + thrown.GetType().Name + ": " + thrown.Message);
        else if (!thrown.Message.StartsWith(text)) Fail(what, "message [" + thrown.Message + "]");
        else if (((ArgumentException)thrown).ParamName != param)
            Fail(what, "names " + ((ArgumentException)thrown).ParamName + ", not " + param);
        if (notices.Count != 0) Fail(what, "notices [" + string.Join(" | ", notices) + "]");
        for (int i = 0; i < arrays.Length; ++i)
            for (int j = 0; j < arrays[i].Length; ++j)
                if (BitConverter.DoubleToInt64Bits(arrays[i][j]) != BitConverter.DoubleToInt64Bits(before[i][j]))
                {
                    Fail(what, "array " + i + " changed at " + j);
                    break;
                }
    }

    // `call` must pass the checks and return without a notice.
    static void Passes(string what, Action call)
    {
        ++checks;
        Exception thrown = null;
        List<string> notices = Notices.Of(() => {
            try { call(); }
            catch (Exception e) { thrown = e; }
        }, scratch);
        if (thrown != null) Fail(what, "threw " + thrown.GetType().Name + ": " + thrown.Message);
        if (notices.Count != 0) Fail(what, "notices [" + string.Join(" | ", notices) + "]");
    }

    static void Expect(string what, bool holds)
    {
        ++checks;
        if (!holds) Fail(what, "wrong result");
    }

    static void TheCallsThatCrashed()
    {
        // 12 values into 4 elements overwrote the length of the array
        // allocated next (4 became 1952257862); then mono died.
        double[] a = Filled(4, 1.0), next = Filled(4, 10.0);
        Throws<ArgumentException>("VIni 12 into 4", "pdVet holds 4", "pdVet",
                                  () => Orvane.VIni(a, 12, 1.0, 13.0), a, next);
        Expect("the next array's length", next.Length == 4);
        Throws<ArgumentNullException>("VNorm1 of null", "", "pdVec", () => Orvane.VNorm1(null, 5));
        Throws<ArgumentException>("VNorm1 past the end", "pdVec", "pdVec", () => Orvane.VNorm1(a, 1000000), a);
        // Read 90 000 doubles past a 4-element matrix and returned.
        double[] m = new double[4], b = Filled(300, 1.0);
        Throws<ArgumentException>("LSolve 300 on 4", "pdMatA", "pdMatA", () => Orvane.LSolve("N", m, 300, b), m, b);
    }

    // Products of two dimensions beyond 32 bits: formed in 32 bits they
    // would wrap to a small or negative count and pass.
    static void ProductsBeyond32Bits()
    {
        double[] a = Filled(4, 1.0), d = new double[4], v = Filled(4, 1.0);
        Throws<ArgumentException>("MCpy 65536 x 65536", "pdMat", "pdMat",
                                  () => Orvane.MCpy("N", 1.0, a, 65536, 65536, d), a, d);
        Throws<ArgumentException>("MSum 46341 x 46341", "pdMatA", "pdMatA",
                                  () => Orvane.MSum("T", 2.0, a, 46341, 46341, d), a, d);
        Throws<ArgumentException>("MIni 65536 x 65536", "pdMat", "pdMat",
                                  () => Orvane.MIni(d, 65536, 65536, v), d, v);
        Throws<ArgumentException>("MVMul 65536 x 65536", "pdMat", "pdMat",
                                  () => Orvane.MVMul("T", 1.0, a, 65536, 65536, v, 0.0, d), a, v, d);
        double[] row = new double[65536];
        Throws<ArgumentException>("MMMul B 65536 x 65536", "pdMatB", "pdMatB",
                                  () => Orvane.MMMul("N", 1.0, row, 1, 65536, v, 65536, 0.0, d), v, d);
        Throws<ArgumentException>("VProdT 65536 x 65536", "pdVecA", "pdVecA",
                                  () => Orvane.VProdT(1.0, a, 65536, v, 65536, d), a, v, d);
        // A block whose last column lies 2^31 elements on.
        Throws<ArgumentException>("MCpyBlock stride 2^31 - 1", "pdMat", "pdMat",
                                  () => Orvane.MCpyBlock("N", 1.0, a, int.MaxValue, 2, 2, d, 2), a, d);
        Throws<ArgumentException>("MCpyBlock 'T' destination stride 2^31 - 1", "pdDest", "pdDest",
                                  () => Orvane.MCpyBlock("T", 1.0, a, 2, 2, 2, d, int.MaxValue), a, d);
        // wGrado + 1 beyond 32 bits.
        double[] t = Filled(3, 0.0), p = new double[3];
        Throws<ArgumentException>("LPolyFit degree 2^31 - 1", DegreeText, null,
                                  () => Orvane.LPolyFit(t, t, 3, p, int.MaxValue), t, p);
        Throws<ArgumentException>("VPolyVal degree 2^31 - 1", "pdPoly", "pdPoly",
                                  () => Orvane.VPolyVal(p, int.MaxValue, t, 3, d), p, t, d);
    }

    // Each length rule at its edge: one element short throws, exact passes.
    static void LengthsAtTheirEdges()
    {
        // MIni's values run on past the diagonal of a wide matrix: 2 x 5
        // takes pdVet[0], [1], [3], [4].
        double[] m = new double[10];
        Throws<ArgumentException>("MIni 2 x 5 with 4 entries", "pdVet", "pdVet",
                                  () => Orvane.MIni(m, 2, 5, Filled(4, 1.0)), m);
        Passes("MIni 2 x 5 with 5 entries", () => Orvane.MIni(m, 2, 5, Filled(5, 1.0)));
        Expect("MIni 2 x 5", m[0] == 1 && m[3] == 2 && m[6] == 4 && m[9] == 5 && m[1] == 0);
        Passes("MIni 3 x 2 with 2 entries", () => Orvane.MIni(new double[6], 3, 2, Filled(2, 1.0)));
        // MCpyBlock: the source's last column needs its rows only, not a
        // whole stride; 'T' lays the block out transposed in the destination.
        double[] s = Filled(2 * 5 + 3, 1.0), d = new double[2 * 4 + 3];
        Passes("MCpyBlock 3 x 3, strides 5 and 4", () => Orvane.MCpyBlock("N", 1.0, s, 5, 3, 3, d, 4));
        Expect("MCpyBlock 3 x 3", d[0] == 1 && d[4] == 6 && d[10] == 13 && d[3] == 0);
        Throws<ArgumentException>("MCpyBlock source one short", "pdMat", "pdMat",
                                  () => Orvane.MCpyBlock("N", 1.0, Filled(12, 1.0), 5, 3, 3, d, 4), d);
        // 'T': 3 rows (the source's columns) in 2 columns of stride 4.
        double[] dt = new double[(2 - 1) * 4 + 3];
        Passes("MCpyBlock 'T' 2 x 3 into stride 4", () => Orvane.MCpyBlock("T", 1.0, s, 5, 2, 3, dt, 4));
        Expect("MCpyBlock 'T' 2 x 3", dt[0] == 1 && dt[1] == 6 && dt[2] == 11 && dt[4] == 2 && dt[6] == 12);
        Throws<ArgumentException>("MCpyBlock 'T' destination one short", "pdDest", "pdDest",
                                  () => Orvane.MCpyBlock("T", 1.0, s, 5, 2, 3, new double[6], 4));
        // MVMul and MMMul size their vectors and matrices by the flag.
        double[] a = Filled(6, 1.0), y = new double[3];
        Throws<ArgumentException>("MVMul 'N' x of 2 for 3 columns", "pdVec", "pdVec",
                                  () => Orvane.MVMul("N", 1.0, a, 2, 3, Filled(2, 1.0), 0.0, y), y);
        Throws<ArgumentException>("MVMul 'T' y of 2 for 3 columns", "pdDest", "pdDest",
                                  () => Orvane.MVMul("T", 1.0, a, 2, 3, Filled(2, 1.0), 0.0, new double[2]));
        Throws<ArgumentException>("MMMul 'T' C of 2 x 2 for 3 x 2", "pdDest", "pdDest",
                                  () => Orvane.MMMul("T", 1.0, a, 2, 3, Filled(4, 1.0), 2, 0.0, new double[4]));
        Passes("MMMul 'T' C of 3 x 2", () => Orvane.MMMul("T", 1.0, a, 2, 3, Filled(4, 1.0), 2, 0.0, new double[6]));
        Throws<ArgumentException>("LPolyFit 3 coefficients in 2", "pdPoly", "pdPoly",
                                  () => Orvane.LPolyFit(Filled(4, 0.0), Filled(4, 1.0), 4, new double[2], 2));
    }

    static void RefusalsTheLibraryWouldShow()
    {
        double[] a = Filled(4, 1.0), d = Filled(4, 20.0);
        Throws<ArgumentException>("MCpy flag x", FlagText, "pcFlag", () => Orvane.MCpy("x", 1.0, a, 2, 2, d), a, d);
        Throws<ArgumentException>("MSum empty flag", FlagText, "pcFlag", () => Orvane.MSum("", 1.0, a, 2, 2, d), a, d);
        Throws<ArgumentNullException>("LSolve null flag", "", "pcFlag", () => Orvane.LSolve(null, a, 2, d), a, d);
        Throws<ArgumentException>("MMMul flag x", FlagText, "pcFlag",
                                  () => Orvane.MMMul("x", 1.0, a, 2, 2, a, 2, 0.0, d), a, d);
        Passes("MCpy flag Transpose", () => Orvane.MCpy("Transpose", 1.0, a, 2, 2, new double[4]));
        // The same array, before the flag, even when empty.
        Throws<ArgumentException>("MCpy same array", SameText, "pdDest", () => Orvane.MCpy("x", 1.0, a, 0, 0, a), a);
        Throws<ArgumentException>("MVMul same array", SameText, "pdDest",
                                  () => Orvane.MVMul("N", 1.0, a, 2, 2, d, 0.0, d), a, d);
        Throws<ArgumentException>("MMMul onto B", SameText, "pdDest",
                                  () => Orvane.MMMul("T", 1.0, a, 2, 2, d, 2, 0.0, d), a, d);
        Passes("MMMul A^T A", () => Orvane.MMMul("T", 1.0, a, 2, 2, a, 2, 0.0, d));
        Expect("MMMul A^T A", d[0] == 5 && d[1] == 11 && d[2] == 11 && d[3] == 25);
        Throws<ArgumentException>("MCpyBlock 'N' too tall for the source", DimensionText, null,
                                  () => Orvane.MCpyBlock("N", 1.0, a, 1, 2, 1, d, 2), a, d);
        Throws<ArgumentException>("MCpyBlock 'T' too wide for the destination", DimensionText, null,
                                  () => Orvane.MCpyBlock("T", 1.0, a, 2, 2, 2, d, 1), a, d);
        Throws<ArgumentException>("LPolyFit degree 2 on 2 points", DegreeText, null,
                                  () => Orvane.LPolyFit(a, a, 2, d, 2), a, d);
        Throws<ArgumentOutOfRangeException>("VIni wDim -1", "", "wDim", () => Orvane.VIni(a, -1, 0.0, 1.0), a);
        Throws<ArgumentOutOfRangeException>("MCpyBlock stride -1", "", "wDimS1",
                                            () => Orvane.MCpyBlock("N", 1.0, a, -1, 0, 0, d, 1), a, d);
        // The contract's rule: the values must not land on the coefficients.
        Throws<ArgumentException>("VPolyVal onto its coefficients", "pdValori", "pdValori",
                                  () => Orvane.VPolyVal(a, 1, Filled(2, 0.0), 2, a), a);
    }

    // Zero dimensions and the in-place uses the contract allows.
    static void WhatTheContractAllows()
    {
        double[] none = new double[0], a = Filled(4, 1.0);
        Passes("MCpy of nothing", () => Orvane.MCpy("N", 1.0, none, 0, 7, new double[0]));
        Passes("MCpyBlock of no rows, stride 0", () => Orvane.MCpyBlock("N", 1.0, none, 0, 0, 3, none, 0));
        Passes("LSolve of order 0", () => Orvane.LSolve("N", none, 0, none));
        Passes("VPolyVal at no point", () => Orvane.VPolyVal(Filled(1, 2.0), 0, none, 0, none));
        double max = 0;
        Passes("VNormMax of nothing", () => max = Orvane.VNormMax(none, 0));
        Expect("VNormMax of nothing is NaN", double.IsNaN(max));
        double[] y = { 7.0, 7.0, 7.0 };
        Passes("MVMul empty sum", () => Orvane.MVMul("N", 1.0, none, 3, 0, none, 0.0, y));
        Expect("MVMul empty sum writes 0.0", y[0] == 0 && y[2] == 0);
        Passes("VCpy in place", () => Orvane.VCpy(2.0, a, a, 4));
        Passes("VSin in place", () => Orvane.VSin(a, 4, a));
        double[] m = { 2, 1, 1, 3 }, rhs = { 3, 5 };
        Passes("LSolve onto its matrix", () => Orvane.LSolve("N", m, 2, m));
        double[] t = { 0, 1, 2 }, v = { 1, 3, 7 };
        Passes("LPolyFit onto its abscissae", () => Orvane.LPolyFit(t, v, 3, t, 2));
        Expect("LPolyFit onto its abscissae", t[0] == 1 && t[1] == 1 && t[2] == 1);
        Passes("VPolyVal onto its abscissae", () => Orvane.VPolyVal(Filled(3, 1.0), 2, rhs, 2, rhs));
        Passes("MSum 'T' in place", () => Orvane.MSum("T", 1.0, m, 2, 2, m));
    }

    // Spans: parts of one array, the default span, the same start.
    static void Spans()
    {
        double[] a = Filled(8, 1.0);
        Throws<ArgumentException>("VNorm1 of the default span", "pdVec", "pdVec",
                                  () => Orvane.VNorm1(default(ReadOnlySpan<double>), 5));
        Throws<ArgumentException>("VIni past a span's end", "pdVet", "pdVet",
                                  () => Orvane.VIni(a.AsSpan(6), 3, 0.0, 1.0), a);
        Throws<ArgumentException>("MCpy of two default spans", SameText, "pdDest",
                                  () => Orvane.MCpy("N", 1.0, default(ReadOnlySpan<double>), 0, 0, default(Span<double>)));
        Throws<ArgumentException>("MCpy within one array from one element", SameText, "pdDest",
                                  () => Orvane.MCpy("N", 1.0, a.AsSpan(2, 2), 1, 2, a.AsSpan(2)), a);
        Passes("MCpy within one array, shifted", () => Orvane.MCpy("N", 1.0, a.AsSpan(0, 2), 1, 2, a.AsSpan(4)));
        Expect("MCpy shifted", a[4] == 1 && a[5] == 2);
        double[] b = Filled(16, 1.0);
        // A block inside a matrix: rows 1..2, columns 1..2 of a 4 x 4.
        double[] d = new double[4];
        Passes("MCpyBlock from inside a matrix", () => Orvane.MCpyBlock("N", 1.0, b.AsSpan(1 + 4 * 1), 4, 2, 2, d, 2));
        Expect("MCpyBlock from inside a matrix", d[0] == 6 && d[1] == 7 && d[2] == 10 && d[3] == 11);
        Throws<ArgumentException>("MCpyBlock from too far inside", "pdMat", "pdMat",
                                  () => Orvane.MCpyBlock("N", 1.0, b.AsSpan(1 + 4 * 3), 4, 2, 2, d, 2), b, d);
        // Coefficients and values in one array: apart is fine, overlapping is not.
        double[] pv = { 1, 1, 1, 0, 1 };
        Passes("VPolyVal with values after the coefficients",
               () => Orvane.VPolyVal(pv.AsSpan(0, 3), 2, pv.AsSpan(3), 2, pv.AsSpan(3)));
        Expect("VPolyVal with values after the coefficients", pv[3] == 1 && pv[4] == 3);
        Throws<ArgumentException>("VPolyVal with values over the constant term", "pdValori", "pdValori",
                                  () => Orvane.VPolyVal(pv, 2, pv.AsSpan(2), 2, pv.AsSpan(2)), pv);
    }

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: mono hostile.exe SCRATCH");
            return 2;
        }
        scratch = args[0];
        TheCallsThatCrashed();
        ProductsBeyond32Bits();
        LengthsAtTheirEdges();
        RefusalsTheLibraryWouldShow();
        WhatTheContractAllows();
        Spans();
        Console.WriteLine("{0} hostile and allowed calls checked, {1} failures", checks, failures);
        return failures == 0 ? 0 : 1;
    }
}
