#!/usr/bin/env bash
# Makes the .deb from the build folder ($1), unpacks it with dpkg -x into a
# clean folder and runs the unpacked velmar-cli; $2 is 1 when the desktop
# program is built. Skipped (77) without dpkg-deb and dpkg-shlibdeps.
set -euo pipefail
build=$1
gui=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (dpkg-dev, scripts/install-deps.sh)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/velmar_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package made"; ls -l "$work/out"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

fail() { echo "FAIL: $*"; exit 1; }
dpkg-deb --info "$deb" >"$work/info"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
echo "Depends: $depends"
for lib in libxml2 libc6 libstdc++6; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib"
done

root=$work/root
dpkg -x "$deb" "$root"
expected=(usr/bin/velmar-cli usr/share/velmar/help/index.html usr/share/velmar/help/contents.txt
          usr/share/velmar/Oksm.xml)
if [ "$gui" = 1 ]; then
  expected+=(usr/bin/velmar usr/share/applications/velmar.desktop
             usr/share/icons/hicolor/256x256/apps/velmar.png usr/share/icons/hicolor/48x48/apps/velmar.png)
  for lib in libqt6widgets6 qt6-qpa-plugins; do
    [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib"
  done
fi
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the package lacks $file"
done

# The unpacked program runs from its new place.
help=$("$root/usr/bin/velmar-cli" --help)
[[ $help == *"velmar-cli compute"* ]] || fail "velmar-cli --help printed: $help"
echo "velmar-cli --help runs from the unpacked package"
