// A C# host of the library through bindings/csharp/Orvane.cs: replays every
// call of the shared cases, as tests/csharp/export_cases.cpp wrote them,
// through the class's checked overloads, and compares the bits of every
// array afterwards, the value returned and the notices shown.
//
// Each array is exactly as long as the exporter says the call addresses.
// Each call is made through the span overloads (arrays addressed from an
// element of their region, so aliased and overlapping arguments are passed
// as the cases made them) and, where every array starts at its region's
// first element, through the double[] overloads.  A call the library
// refuses from its arguments alone must instead throw before the library
// is called (nothing written, no notice): a negative dimension, a null
// flag, or what the library answers with message 1 to 4, whose text the
// exception carries.  Every call the library accepts is made once more
// with each array that has a region of its own one element shorter, which
// must throw an ArgumentException naming that array.
//
//   mono replay.exe CASES
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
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

    // The library's texts of the refusals the class makes in its stead.
    static readonly string[] Refusals = { Notices.Flag, Notices.SameArray, Notices.Degree, Notices.Dimension };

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

    // The regions as the call found them; `shorter` names one to make an
    // element shorter (-1 for none).
    static double[][] Regions(Call c, int shorter)
    {
        var r = new double[c.Before.Count][];
        for (int i = 0; i < r.Length; ++i)
        {
            r[i] = new double[c.Before[i].Length - (i == shorter ? 1 : 0)];
            for (int j = 0; j < r[i].Length; ++j)
                r[i][j] = BitConverter.Int64BitsToDouble(c.Before[i][j]);
        }
        return r;
    }

    // The part of a region from the argument's offset on.
    static Span<double> S(Call c, double[][] r, int i)
    {
        double[] region = r[c.Args[i].Region];
        return new Span<double>(region, c.Args[i].Offset, region.Length - c.Args[i].Offset);
    }

    // The call through the span overloads.
    static double CallBySpan(Call c, double[][] r)
    {
        var a = c.Args;
        Func<int, string> F = i => a[i].Flag;
        Func<int, double> D = i => a[i].Real;
        Func<int, int> I = i => a[i].Dim;
        switch (c.Routine)
        {
            case "MIni": Orvane.MIni(S(c, r, 0), I(1), I(2), S(c, r, 3)); return 0;
            case "MCpy": Orvane.MCpy(F(0), D(1), S(c, r, 2), I(3), I(4), S(c, r, 5)); return 0;
            case "MCpyBlock":
                Orvane.MCpyBlock(F(0), D(1), S(c, r, 2), I(3), I(4), I(5), S(c, r, 6), I(7));
                return 0;
            case "MSum": Orvane.MSum(F(0), D(1), S(c, r, 2), I(3), I(4), S(c, r, 5)); return 0;
            case "MVMul":
                Orvane.MVMul(F(0), D(1), S(c, r, 2), I(3), I(4), S(c, r, 5), D(6), S(c, r, 7));
                return 0;
            case "MMMul":
                Orvane.MMMul(F(0), D(1), S(c, r, 2), I(3), I(4), S(c, r, 5), I(6), D(7), S(c, r, 8));
                return 0;
            case "LSolve": Orvane.LSolve(F(0), S(c, r, 1), I(2), S(c, r, 3)); return 0;
            case "LPolyFit": Orvane.LPolyFit(S(c, r, 0), S(c, r, 1), I(2), S(c, r, 3), I(4)); return 0;
            case "VCpy": Orvane.VCpy(D(0), S(c, r, 1), S(c, r, 2), I(3)); return 0;
            case "VSwap": Orvane.VSwap(S(c, r, 0), S(c, r, 1), I(2)); return 0;
            case "VProd": return Orvane.VProd(S(c, r, 0), S(c, r, 1), I(2));
            case "VProdT": Orvane.VProdT(D(0), S(c, r, 1), I(2), S(c, r, 3), I(4), S(c, r, 5)); return 0;
            case "VNorm1": return Orvane.VNorm1(S(c, r, 0), I(1));
            case "VNormMax": return Orvane.VNormMax(S(c, r, 0), I(1));
            case "VPolyVal": Orvane.VPolyVal(S(c, r, 0), I(1), S(c, r, 2), I(3), S(c, r, 4)); return 0;
            case "VIni": Orvane.VIni(S(c, r, 0), I(1), D(2), D(3)); return 0;
            case "VSin": Orvane.VSin(S(c, r, 0), I(1), S(c, r, 2)); return 0;
            case "VCos": Orvane.VCos(S(c, r, 0), I(1), S(c, r, 2)); return 0;
            case "VSum": Orvane.VSum(D(0), S(c, r, 1), I(2), S(c, r, 3)); return 0;
        }
        throw new FormatException("no routine " + c.Routine);
    }

    // The double[] overload of a routine, found by its parameters.
    static MethodInfo ArrayForm(Call c)
    {
        var types = new List<Type>();
        foreach (Arg a in c.Args)
            types.Add(a.Kind == "flag" ? typeof(string) : a.Kind == "double" ? typeof(double)
                      : a.Kind == "int" ? typeof(int) : typeof(double[]));
        MethodInfo m = typeof(Orvane).GetMethod(c.Routine, types.ToArray());
        if (m == null) throw new FormatException("no double[] form of " + c.Routine);
        return m;
    }

    static double CallByArray(Call c, double[][] r)
    {
        var values = new List<object>();
        foreach (Arg a in c.Args)
        {
            switch (a.Kind)
            {
                case "flag": values.Add(a.Flag); break;
                case "double": values.Add(a.Real); break;
                case "int": values.Add(a.Dim); break;
                default: values.Add(r[a.Region]); break;
            }
        }
        try
        {
            object v = ArrayForm(c).Invoke(null, values.ToArray());
            return v is double ? (double)v : 0;
        }
        catch (TargetInvocationException e)
        {
            throw e.InnerException;
        }
    }

    // What the class must do with a call: null when it is the library's to
    // answer, else the exception it throws (its type, the text its message
    // starts with, and the parameter it names, null where none is named).
    class Expected
    {
        public Type Type;
        public string Text, Param;
    }

    static Expected Expect(Call c)
    {
        ParameterInfo[] p = ArrayForm(c).GetParameters();
        for (int i = 0; i < c.Args.Count; ++i)
            if (c.Args[i].Kind == "int" && c.Args[i].Dim < 0)
                return new Expected { Type = typeof(ArgumentOutOfRangeException), Text = "", Param = p[i].Name };
        for (int i = 0; i < c.Args.Count; ++i)
            if (c.Args[i].Kind == "flag" && c.Args[i].Flag == null)
                return new Expected { Type = typeof(ArgumentNullException), Text = "", Param = p[i].Name };
        foreach (string n in c.Notices)
            if (Array.IndexOf(Refusals, n) >= 0)
                return new Expected { Type = typeof(ArgumentException), Text = n };
        return null;
    }

    // Runs one form of the call on fresh regions and checks its outcome:
    // the recorded one, or `want` thrown with every region as it was.
    static void Check(Call c, string form, Func<double[][], double> call, Expected want, int shorter,
                      string scratch)
    {
        double[][] r = Regions(c, shorter);
        double result = 0;
        Exception thrown = null;
        List<string> notices = Notices.Of(() => {
            try { result = call(r); }
            catch (ArgumentException e) { thrown = e; }
        }, scratch);
        List<long[]> wantRegions = want == null ? c.After : c.Before;
        for (int i = 0; i < r.Length; ++i)
            for (int j = 0; j < r[i].Length; ++j)
                if (BitConverter.DoubleToInt64Bits(r[i][j]) != wantRegions[i][j])
                    Fail(c, form, string.Format("region {0}[{1}]: want {2:x16}, got {3:x16}", i, j,
                                                wantRegions[i][j], BitConverter.DoubleToInt64Bits(r[i][j])));
        List<string> wantNotices = want == null ? c.Notices : new List<string>();
        if (string.Join("\n", notices) != string.Join("\n", wantNotices))
            Fail(c, form, "notices: want [" + string.Join(" | ", wantNotices) + "], got [" +
                          string.Join(" | ", notices) + "]");
        if (want == null)
        {
            if (thrown != null) Fail(c, form, "threw " + thrown.GetType().Name + ": " + thrown.Message);
            else if (c.Returns && BitConverter.DoubleToInt64Bits(result) != c.Result)
                Fail(c, form, string.Format("result: want {0:x16}, got {1:x16}", c.Result,
                                            BitConverter.DoubleToInt64Bits(result)));
        }
        else if (thrown == null)
            Fail(c, form, "no " + want.Type.Name + " (" + want.Text + want.Param + ")");
        else if (thrown.GetType() != want.Type || !thrown.Message.StartsWith(want.Text) ||
                 (want.Param != null && ((ArgumentException)thrown).ParamName != want.Param))
            Fail(c, form, "want " + want.Type.Name + " [" + want.Text + "] naming " + want.Param + ", got " +
                          thrown.GetType().Name + " [" + thrown.Message + "] naming " +
                          ((ArgumentException)thrown).ParamName);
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
        int byArray = 0, refused = 0, shortened = 0;
        foreach (Call c in calls)
        {
            routines[c.Routine] = true;
            Expected want = Expect(c);
            if (want != null) ++refused;
            bool fromStart = true;
            foreach (Arg a in c.Args)
                if (a.Kind == "array" && a.Offset != 0) fromStart = false;
            Check(c, "span", r => CallBySpan(c, r), want, -1, scratch);
            if (fromStart)
            {
                Check(c, "double[]", r => CallByArray(c, r), want, -1, scratch);
                ++byArray;
            }
            if (want != null) continue;
            ParameterInfo[] p = ArrayForm(c).GetParameters();
            for (int i = 0; i < c.Args.Count; ++i)
            {
                Arg a = c.Args[i];
                if (a.Kind != "array" || a.Offset != 0 || c.Before[a.Region].Length == 0) continue;
                int sharing = 0;
                foreach (Arg b in c.Args)
                    if (b.Kind == "array" && b.Region == a.Region) ++sharing;
                if (sharing != 1) continue;
                var tooShort = new Expected { Type = typeof(ArgumentException), Text = p[i].Name, Param = p[i].Name };
                Check(c, "span, " + p[i].Name + " short", r => CallBySpan(c, r), tooShort, a.Region, scratch);
                if (fromStart)
                    Check(c, "double[], " + p[i].Name + " short", r => CallByArray(c, r), tooShort, a.Region,
                          scratch);
                ++shortened;
            }
        }
        // Every routine of the class was called.
        foreach (MethodInfo m in typeof(Orvane).GetMethods(BindingFlags.Public | BindingFlags.Static))
            if (!routines.ContainsKey(m.Name))
            {
                ++failures;
                Console.Error.WriteLine(m.Name + " is never called by the cases");
            }
        Console.WriteLine("{0} calls of {1} routines replayed ({2} also with double[], {3} refused by the " +
                          "class), {4} arrays made one element short, {5} failures",
                          calls.Count, routines.Count, byArray, refused, shortened, failures);
        return failures == 0 && calls.Count > 0 ? 0 : 1;
    }
}
