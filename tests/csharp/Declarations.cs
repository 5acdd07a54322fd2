// Checks the compiled class of bindings/csharp/Orvane.cs against the export
// list, as the C# compiler and the marshaller see it:
//   - the private declarations: one per routine and form, entry point and
//     library, the platform's convention, the result, and each parameter's
//     name and type by its C type (double, int for int32_t, an ANSI string
//     for the flag, double[] [In] or [In, Out] by constness, or ref double);
//     and the bytes a 32-bit caller pushes for them (a pointer or reference
//     4, an int 4, a double 8) equal to the routine's __stdcall byte count,
//     or the 32-bit DLL would return to a stack that is off by the
//     difference.  On x86-64 an int passed as a long goes unnoticed;
//   - the public routines: one on double[] per export and, when the class
//     is compiled with spans, one on spans, with the export's names, and no
//     public declaration of the library.
//
//   mono declarations.exe orvane.exports spans|arrays
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;

static class Declarations
{
    class Export
    {
        public int Ordinal, Bytes;
        public string Name, Result;
        public List<string> Types = new List<string>(), Names = new List<string>();
    }

    static int failures;

    static void Fail(string what)
    {
        ++failures;
        Console.Error.WriteLine(what);
    }

    // The lines "ordinal name bytes result (type name, ...)".
    static List<Export> Read(string path)
    {
        var list = new List<Export>();
        foreach (string l in File.ReadAllLines(path))
        {
            if (l.Length == 0 || !char.IsDigit(l[0])) continue;
            int open = l.IndexOf('('), close = l.LastIndexOf(')');
            string[] head = open < 0 ? new string[0]
                : l.Substring(0, open).Split(new[] { ' ', '\t' }, StringSplitOptions.RemoveEmptyEntries);
            if (head.Length != 4 || close < open) throw new FormatException("bad line: " + l);
            var e = new Export { Ordinal = int.Parse(head[0]), Name = head[1], Bytes = int.Parse(head[2]),
                                 Result = head[3] };
            foreach (string p in l.Substring(open + 1, close - open - 1).Split(','))
            {
                // The type is all but the last word: "const double *pdMat".
                string s = p.Trim();
                int cut = Math.Max(s.LastIndexOf(' '), s.LastIndexOf('*'));
                e.Types.Add(s.Substring(0, cut + 1).Replace("*", " *").Replace("  ", " ").Trim());
                e.Names.Add(s.Substring(cut + 1));
            }
            list.Add(e);
        }
        return list;
    }

    // What a 32-bit __stdcall caller pushes for a parameter of this type.
    static int Pushed(Type t)
    {
        if (t.IsByRef || !t.IsValueType || t == typeof(IntPtr) || t == typeof(UIntPtr)) return 4;
        return (Marshal.SizeOf(t) + 3) / 4 * 4;
    }

    // Whether a native parameter is the C type's, in the array form or by ref.
    static string Mismatch(ParameterInfo p, string ctype, bool byRef)
    {
        Type t = p.ParameterType;
        var ma = (MarshalAsAttribute)Attribute.GetCustomAttribute(p, typeof(MarshalAsAttribute));
        switch (ctype)
        {
            case "double": return t == typeof(double) ? null : "a double";
            case "int32_t": return t == typeof(int) ? null : "an int";
            case "const char *":
                return t == typeof(string) && ma != null && ma.Value == UnmanagedType.LPStr
                    ? null : "a string marshalled as LPStr";
        }
        if (byRef) return t == typeof(double).MakeByRefType() && !p.IsIn && !p.IsOut ? null : "ref double";
        bool written = ctype == "double *";
        return t == typeof(double[]) && p.IsIn && p.IsOut == written
            ? null : written ? "[In, Out] double[]" : "[In] double[]";
    }

    static void CheckNative(Export e, MethodInfo m, bool byRef)
    {
        string where = "Native." + e.Name + (byRef ? " (ref double)" : " (double[])");
        var d = (DllImportAttribute)Attribute.GetCustomAttribute(m, typeof(DllImportAttribute));
        if (d == null || d.Value != "Orvane.dll" || d.EntryPoint != e.Name || !d.ExactSpelling ||
            d.CallingConvention != CallingConvention.Winapi)
            Fail(where + ": not DllImport(\"Orvane.dll\", EntryPoint = \"" + e.Name +
                 "\", ExactSpelling, CallingConvention.Winapi)");
        if (m.ReturnType != (e.Result == "double" ? typeof(double) : typeof(void)))
            Fail(where + ": returns " + m.ReturnType.Name + ", not " + e.Result);
        ParameterInfo[] ps = m.GetParameters();
        if (ps.Length != e.Types.Count)
        {
            Fail(where + ": " + ps.Length + " parameters, not " + e.Types.Count);
            return;
        }
        int pushed = 0;
        for (int i = 0; i < ps.Length; ++i)
        {
            if (ps[i].Name != e.Names[i]) Fail(where + ": parameter " + i + " is " + ps[i].Name + ", not " + e.Names[i]);
            string wrong = Mismatch(ps[i], e.Types[i], byRef);
            if (wrong != null)
                Fail(where + ": " + ps[i].ParameterType.Name + " " + ps[i].Name + " for " + e.Types[i] + ", not " + wrong);
            pushed += Pushed(ps[i].ParameterType);
        }
        if (pushed != e.Bytes) Fail(where + ": a 32-bit caller pushes " + pushed + " bytes, the routine pops " + e.Bytes);
    }

    // The public parameter type of a C type: arrays or spans.
    static Type Public(string ctype, bool spans)
    {
        switch (ctype)
        {
            case "double": return typeof(double);
            case "int32_t": return typeof(int);
            case "const char *": return typeof(string);
            case "const double *": return spans ? typeof(ReadOnlySpan<double>) : typeof(double[]);
            default: return spans ? typeof(Span<double>) : typeof(double[]);
        }
    }

    static int Main(string[] args)
    {
        if (args.Length != 2 || (args[1] != "spans" && args[1] != "arrays"))
        {
            Console.Error.WriteLine("usage: mono declarations.exe orvane.exports spans|arrays");
            return 2;
        }
        List<Export> exports = Read(args[0]);
        bool spans = args[1] == "spans";
        Type native = typeof(Orvane).GetNestedType("Native", BindingFlags.NonPublic);
        if (native == null)
        {
            Console.Error.WriteLine("no private class Orvane.Native");
            return 1;
        }
        const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;
        var names = new Dictionary<string, bool>();
        foreach (Export e in exports)
        {
            names[e.Name] = true;
            int forms = 0;
            foreach (MethodInfo m in native.GetMethods(all))
            {
                if (m.Name != e.Name) continue;
                ++forms;
                bool byRef = m.GetParameters().Length > 0 &&
                             Array.Exists(m.GetParameters(), p => p.ParameterType.IsByRef);
                CheckNative(e, m, byRef);
            }
            if (forms != (spans ? 2 : 1))
                Fail("Native." + e.Name + ": " + forms + " declarations, not " + (spans ? 2 : 1));
            foreach (bool spanForm in spans ? new[] { false, true } : new[] { false })
            {
                var types = new List<Type>();
                foreach (string t in e.Types) types.Add(Public(t, spanForm));
                MethodInfo m = typeof(Orvane).GetMethod(e.Name, BindingFlags.Public | BindingFlags.Static, null,
                                                        types.ToArray(), null);
                string where = e.Name + (spanForm ? " (spans)" : " (double[])");
                if (m == null)
                {
                    Fail(where + ": no public routine on these parameters");
                    continue;
                }
                if (m.ReturnType != (e.Result == "double" ? typeof(double) : typeof(void)))
                    Fail(where + ": returns " + m.ReturnType.Name);
                ParameterInfo[] ps = m.GetParameters();
                for (int i = 0; i < ps.Length; ++i)
                    if (ps[i].Name != e.Names[i]) Fail(where + ": parameter " + ps[i].Name + ", not " + e.Names[i]);
            }
        }
        // Nothing public but the routines, and no declaration of the library.
        int routines = 0;
        foreach (MethodInfo m in typeof(Orvane).GetMethods(BindingFlags.Public | BindingFlags.Static))
        {
            ++routines;
            if (!names.ContainsKey(m.Name)) Fail("public " + m.Name + " is no exported routine");
            if ((m.Attributes & MethodAttributes.PinvokeImpl) != 0) Fail("public " + m.Name + " is a declaration of the library");
        }
        if (routines != exports.Count * (spans ? 2 : 1))
            Fail(routines + " public routines, not " + exports.Count * (spans ? 2 : 1));
        foreach (MethodInfo m in native.GetMethods(all))
            if (!names.ContainsKey(m.Name) && m.DeclaringType == native) Fail("Native." + m.Name + " is no exported routine");
        Console.WriteLine("{0} routines declared as the export list has them, {1}, {2} failures", exports.Count,
                          spans ? "on arrays and spans" : "on arrays", failures);
        return failures == 0 ? 0 : 1;
    }
}
