// A C# host of the library through bindings/csharp/Orvane.cs: replays every
// call of the shared cases, as tests/csharp/export_cases.cpp wrote them,
// and compares the bits of every array afterwards, the value returned and
// the notices shown.  Each call is made with the ref double declarations
// (arrays addressed from an element, so aliased and overlapping arguments
// are passed as the cases made them) and, where every array starts at its
// region's first element, once more with the double[] declarations.
//
//   mono replay.exe CASES
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text;

static class Replay
{
    struct Arg
    {
        public string Kind;   // flag, double, int, array
        public string Flag;
        public double Real;
        public int Dim;
        public int Region, Offset;
    }

    class Call
    {
        public string Routine, Case;
        public List<Arg> Args = new List<Arg>();
        public List<long[]> Before = new List<long[]>(), After = new List<long[]>();
        public bool Returns;
        public long Result;
        public List<string> Notices = new List<string>();
    }

    static int failures;

    static void Fail(Call c, string form, string what)
    {
        ++failures;
        Console.Error.WriteLine(c.Case + ": " + c.Routine + " (" + form + "): " + what);
    }

    static long[] Bits(string[] t, int from)
    {
        var b = new long[t.Length - from];
        for (int i = from; i < t.Length; ++i) b[i - from] = (long)Convert.ToUInt64(t[i], 16);
        return b;
    }

    static List<Call> Read(string path)
    {
        var calls = new List<Call>();
        Call c = null;
        foreach (string line in File.ReadAllLines(path))
        {
            string[] t = line.Split(' ');
            switch (t[0])
            {
                case "call":
                    c = new Call { Routine = t[1], Case = line.Substring(6 + t[1].Length) };
                    break;
                case "flag":
                    if (t[1] == "null")
                    {
                        // A null string is marshalled as a null pointer.
                        c.Args.Add(new Arg { Kind = "flag", Flag = null });
                        break;
                    }
                    var s = new StringBuilder();
                    if (t[1] != "-")
                        for (int i = 0; i < t[1].Length; i += 2)
                            s.Append((char)Convert.ToByte(t[1].Substring(i, 2), 16));
                    c.Args.Add(new Arg { Kind = "flag", Flag = s.ToString() });
                    break;
                case "double":
                    c.Args.Add(new Arg { Kind = "double",
                                         Real = BitConverter.Int64BitsToDouble((long)Convert.ToUInt64(t[1], 16)) });
                    break;
                case "int":
                    c.Args.Add(new Arg { Kind = "int", Dim = int.Parse(t[1]) });
                    break;
                case "array":
                    c.Args.Add(new Arg { Kind = "array", Region = int.Parse(t[1]), Offset = int.Parse(t[2]) });
                    break;
                case "region":
                    c.Before.Add(Bits(t, 2));
                    break;
                case "after":
                    c.After.Add(Bits(t, 2));
                    break;
                case "result":
                    c.Returns = true;
                    c.Result = (long)Convert.ToUInt64(t[1], 16);
                    break;
                case "notice":
                    c.Notices.Add(line.Substring(7));
                    break;
                case "end":
                    calls.Add(c);
                    break;
                default:
                    throw new FormatException("bad line: " + line);
            }
        }
        return calls;
    }

    // Standard error, where the library's notices go when nobody is at a
    // terminal, is sent to a file around each call.
    [DllImport("libc", SetLastError = true)] static extern int dup(int fd);
    [DllImport("libc", SetLastError = true)] static extern int dup2(int from, int to);
    [DllImport("libc", SetLastError = true)] static extern int close(int fd);
    [DllImport("libc", SetLastError = true)]
    static extern int open([MarshalAs(UnmanagedType.LPStr)] string path, int flags, int mode);
    const int O_WRONLY = 1, O_CREAT = 0x40, O_TRUNC = 0x200;

    static List<string> NoticesOf(Action call, string scratch)
    {
        int file = open(scratch, O_WRONLY | O_CREAT | O_TRUNC, 0x1a4);
        if (file < 0) throw new IOException("cannot open " + scratch);
        int saved = dup(2);
        dup2(file, 2);
        close(file);
        try { call(); }
        finally { dup2(saved, 2); close(saved); }
        var lines = new List<string>();
        foreach (string l in File.ReadAllLines(scratch))
            lines.Add(l.StartsWith("DLL_Error: ") ? l.Substring(11) : l);
        return lines;
    }

    static double[][] Regions(Call c)
    {
        var r = new double[c.Before.Count][];
        for (int i = 0; i < r.Length; ++i)
        {
            // One spare element: ref a[0] needs one even for an empty region.
            r[i] = new double[Math.Max(c.Before[i].Length, 1)];
            for (int j = 0; j < c.Before[i].Length; ++j)
                r[i][j] = BitConverter.Int64BitsToDouble(c.Before[i][j]);
        }
        return r;
    }

    // The call through the ref double declarations.
    static double CallByRef(Call c, double[][] r)
    {
        var a = c.Args;
        Func<int, string> F = i => a[i].Flag;
        Func<int, double> D = i => a[i].Real;
        Func<int, int> I = i => a[i].Dim;
        Func<int, double[]> R = i => r[a[i].Region];
        Func<int, int> O = i => a[i].Offset;
        switch (c.Routine)
        {
            case "MIni": Orvane.MIni(ref R(0)[O(0)], I(1), I(2), ref R(3)[O(3)]); return 0;
            case "MCpy": Orvane.MCpy(F(0), D(1), ref R(2)[O(2)], I(3), I(4), ref R(5)[O(5)]); return 0;
            case "MCpyBlock":
                Orvane.MCpyBlock(F(0), D(1), ref R(2)[O(2)], I(3), I(4), I(5), ref R(6)[O(6)], I(7));
                return 0;
            case "MSum": Orvane.MSum(F(0), D(1), ref R(2)[O(2)], I(3), I(4), ref R(5)[O(5)]); return 0;
            case "MVMul":
                Orvane.MVMul(F(0), D(1), ref R(2)[O(2)], I(3), I(4), ref R(5)[O(5)], D(6), ref R(7)[O(7)]);
                return 0;
            case "MMMul":
                Orvane.MMMul(F(0), D(1), ref R(2)[O(2)], I(3), I(4), ref R(5)[O(5)], I(6), D(7),
                             ref R(8)[O(8)]);
                return 0;
            case "LSolve": Orvane.LSolve(F(0), ref R(1)[O(1)], I(2), ref R(3)[O(3)]); return 0;
            case "LPolyFit": Orvane.LPolyFit(ref R(0)[O(0)], ref R(1)[O(1)], I(2), ref R(3)[O(3)], I(4)); return 0;
            case "VCpy": Orvane.VCpy(D(0), ref R(1)[O(1)], ref R(2)[O(2)], I(3)); return 0;
            case "VSwap": Orvane.VSwap(ref R(0)[O(0)], ref R(1)[O(1)], I(2)); return 0;
            case "VProd": return Orvane.VProd(ref R(0)[O(0)], ref R(1)[O(1)], I(2));
            case "VProdT": Orvane.VProdT(D(0), ref R(1)[O(1)], I(2), ref R(3)[O(3)], I(4), ref R(5)[O(5)]); return 0;
            case "VNorm1": return Orvane.VNorm1(ref R(0)[O(0)], I(1));
            case "VNormMax": return Orvane.VNormMax(ref R(0)[O(0)], I(1));
            case "VPolyVal": Orvane.VPolyVal(ref R(0)[O(0)], I(1), ref R(2)[O(2)], I(3), ref R(4)[O(4)]); return 0;
            case "VIni": Orvane.VIni(ref R(0)[O(0)], I(1), D(2), D(3)); return 0;
            case "VSin": Orvane.VSin(ref R(0)[O(0)], I(1), ref R(2)[O(2)]); return 0;
            case "VCos": Orvane.VCos(ref R(0)[O(0)], I(1), ref R(2)[O(2)]); return 0;
            case "VSum": Orvane.VSum(D(0), ref R(1)[O(1)], I(2), ref R(3)[O(3)]); return 0;
        }
        throw new FormatException("no routine " + c.Routine);
    }

    // The call through the double[] declaration, found by its parameters.
    static double CallByArray(Call c, double[][] r)
    {
        var types = new List<Type>();
        var values = new List<object>();
        foreach (Arg a in c.Args)
        {
            switch (a.Kind)
            {
                case "flag": types.Add(typeof(string)); values.Add(a.Flag); break;
                case "double": types.Add(typeof(double)); values.Add(a.Real); break;
                case "int": types.Add(typeof(int)); values.Add(a.Dim); break;
                default: types.Add(typeof(double[])); values.Add(r[a.Region]); break;
            }
        }
        MethodInfo m = typeof(Orvane).GetMethod(c.Routine, types.ToArray());
        if (m == null) throw new FormatException("no double[] form of " + c.Routine);
        object v = m.Invoke(null, values.ToArray());
        return v is double ? (double)v : 0;
    }

    static void Check(Call c, string form, Func<double[][], double> call, string scratch)
    {
        double[][] r = Regions(c);
        double result = 0;
        List<string> notices = NoticesOf(() => { result = call(r); }, scratch);
        for (int i = 0; i < c.After.Count; ++i)
            for (int j = 0; j < c.After[i].Length; ++j)
                if (BitConverter.DoubleToInt64Bits(r[i][j]) != c.After[i][j])
                    Fail(c, form, string.Format("region {0}[{1}]: want {2:x16}, got {3:x16}", i, j,
                                                c.After[i][j], BitConverter.DoubleToInt64Bits(r[i][j])));
        if (c.Returns && BitConverter.DoubleToInt64Bits(result) != c.Result)
            Fail(c, form, string.Format("result: want {0:x16}, got {1:x16}", c.Result,
                                        BitConverter.DoubleToInt64Bits(result)));
        if (string.Join("\n", notices) != string.Join("\n", c.Notices))
            Fail(c, form, "notices: want [" + string.Join(" | ", c.Notices) + "], got [" +
                          string.Join(" | ", notices) + "]");
    }

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: mono replay.exe CASES");
            return 2;
        }
        List<Call> calls = Read(args[0]);
        string scratch = args[0] + ".notices";
        var routines = new Dictionary<string, bool>();
        int byArray = 0;
        foreach (Call c in calls)
        {
            routines[c.Routine] = true;
            Check(c, "ref double", r => CallByRef(c, r), scratch);
            bool fromStart = true;
            foreach (Arg a in c.Args)
                if (a.Kind == "array" && a.Offset != 0) fromStart = false;
            if (fromStart)
            {
                Check(c, "double[]", r => CallByArray(c, r), scratch);
                ++byArray;
            }
        }
        // Every routine of the class was called.
        foreach (MethodInfo m in typeof(Orvane).GetMethods(BindingFlags.Public | BindingFlags.Static))
            if (!routines.ContainsKey(m.Name))
            {
                ++failures;
                Console.Error.WriteLine(m.Name + " is never called by the cases");
            }
        Console.WriteLine("{0} calls of {1} routines replayed ({2} also with double[]), {3} failures",
                          calls.Count, routines.Count, byArray, failures);
        return failures == 0 && calls.Count > 0 ? 0 : 1;
    }
}
