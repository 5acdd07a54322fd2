// The library's notices during a call: where nobody is at a terminal they
// are lines on standard error, which is sent to a file around the call.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;

static class Notices
{
    // The texts of the refusals the class makes from the arguments alone,
    // written out here rather than read from the class.
    public const string Flag = "Only 'T' or 'N' flag allowed !";
    public const string SameArray = "Destination and source array can't be the same !";
    public const string Degree = "Polynomial degree too large with this number of data !";
    public const string Dimension = "Dimension of array is incompatible !";

    [DllImport("libc", SetLastError = true)] static extern int dup(int fd);
    [DllImport("libc", SetLastError = true)] static extern int dup2(int from, int to);
    [DllImport("libc", SetLastError = true)] static extern int close(int fd);
    [DllImport("libc", SetLastError = true)]
    static extern int open([MarshalAs(UnmanagedType.LPStr)] string path, int flags, int mode);
    const int O_WRONLY = 1, O_CREAT = 0x40, O_TRUNC = 0x200;

    // The texts shown while `call` ran, in order, through the file `scratch`.
    public static List<string> Of(Action call, string scratch)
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
}
