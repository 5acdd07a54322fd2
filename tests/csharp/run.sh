#!/bin/sh
# Compiles a C# test program of tests/csharp with bindings/csharp/Orvane.cs
# (its span overloads too, or its arrays alone), maps Orvane.dll to the
# shared library for mono, and runs the program.
#
#   run.sh MCS MONO LIBRARY WORKDIR SOURCE_DIR PROGRAM spans|arrays [ARGS...]
set -eu
mcs=$1 mono=$2 library=$3 work=$4 src=$5 program=$6 forms=$7
shift 7
mkdir -p "$work"
define=
[ "$forms" = spans ] && define=-define:ORVANE_SPAN
exe=$work/$program-$forms.exe
# Only mscorlib: the hosts need nothing that mono-runtime lacks.
"$mcs" -noconfig -r:mscorlib.dll -warnaserror+ $define -out:"$exe" \
  "$src/bindings/csharp/Orvane.cs" "$src/tests/csharp/$program.cs" "$src/tests/csharp/Notices.cs"
cat > "$exe.config" <<CONFIG
<configuration>
  <dllmap dll="Orvane.dll" target="$library"/>
</configuration>
CONFIG
exec "$mono" "$exe" "$@"
