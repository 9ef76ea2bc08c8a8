#!/usr/bin/env bash
# velmar-cli draws the paper form with Qt Gui alone: it links no widgets,
# print support or D-Bus.
set -u
cli=$1
if ! command -v readelf > /dev/null; then
  echo "SKIP: readelf (binutils) is missing"
  exit 77
fi
needed=$(readelf -d "$cli" | grep NEEDED)
failures=0
for lib in Qt6Widgets Qt6PrintSupport Qt6DBus; do
  if grep -q "lib$lib" <<< "$needed"; then
    echo "FAIL: velmar-cli links $lib"
    failures=$((failures + 1))
  fi
done
if [ $failures -eq 0 ]; then echo "cli libraries: all passed"; fi
exit $failures
