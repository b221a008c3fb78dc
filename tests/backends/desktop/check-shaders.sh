#!/usr/bin/env bash
# check-shaders.sh SHADER_DIR: compiles every shader source of SHADER_DIR the two ways the game
# uses it, with the "#version 300 es" header (OpenGL ES 3.0, WebGL 2) and with the
# "#version 330 core" header (the desktop), through glslang's reference validator, plain and as
# each variant it names in a "// variant: NAME..." line (compiled with those names defined). Skipped
# (exit 77) when the validator is not installed (scripts/install-deps installs glslang-tools).
set -euo pipefail
dir=$1
if ! command -v glslangValidator >/dev/null 2>&1; then
  echo "SKIPPED: no glslangValidator here (scripts/install-deps installs glslang-tools)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
sources=("$dir"/*.vert "$dir"/*.frag)
[ ${#sources[@]} -gt 0 ] || { echo "no shader sources in $dir"; exit 1; }
failed=0
for source in "${sources[@]}"; do
  name=$(basename "$source")  # the extension tells the validator the stage
  mapfile -t variants < <(sed -n 's|^// variant: *\([A-Za-z_][A-Za-z0-9_ ]*\)$|\1|p' "$source")
  for header in "#version 300 es" "#version 330 core"; do
    for variant in "" "${variants[@]}"; do
      { echo "$header"; for define in $variant; do echo "#define $define"; done; cat "$source"; } \
        >"$work/$name"
      if ! glslangValidator "$work/$name" >"$work/log" 2>&1; then
        echo "$name does not compile as $header${variant:+ with $variant defined}:"
        cat "$work/log"
        failed=1
      fi
    done
  done
done
[ $failed -eq 0 ] && echo "${#sources[@]} shader sources compile as GLSL ES 3.00 and GLSL 3.30 core"
exit $failed
