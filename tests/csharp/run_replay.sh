#!/bin/sh
# Compiles the C# host with bindings/csharp/Orvane.cs, maps Orvane.dll to
# the shared library for mono, and replays the exported cases through it.
#
#   run_replay.sh MCS MONO LIBRARY CASES WORKDIR SOURCE_DIR
set -eu
mcs=$1 mono=$2 library=$3 cases=$4 work=$5 src=$6
mkdir -p "$work"
# Only mscorlib: the host needs nothing that mono-runtime lacks.
"$mcs" -noconfig -r:mscorlib.dll -warnaserror+ -out:"$work/replay.exe" \
  "$src/bindings/csharp/Orvane.cs" "$src/tests/csharp/Replay.cs"
cat > "$work/replay.exe.config" <<CONFIG
<configuration>
  <dllmap dll="Orvane.dll" target="$library"/>
</configuration>
CONFIG
exec "$mono" "$work/replay.exe" "$cases"
