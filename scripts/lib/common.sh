# Sourced by every script: moves to the project's root and offers the steps they share.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."

# Installs whatever packages.txt names that this machine lacks.
install_packages() {
  local wanted missing=() package as_root=()
  mapfile -t wanted < <(grep -vE '^(#|$)' packages.txt)
  if ! command -v apt-get >/dev/null; then
    echo "There is no apt here, so nothing can be installed for you. Going on in the hope" >&2
    echo "that this machine has the equivalents of: ${wanted[*]}" >&2
    return
  fi
  for package in "${wanted[@]}"; do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}" >&2
  if ((EUID != 0)); then
    command -v sudo >/dev/null || {
      echo "There is no sudo here. Install those packages as root, then try again." >&2
      exit 1
    }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET: prepares build/PRESET, unless that has been done.
configure() {
  install_packages
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" --log-level=WARNING
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build "build/$preset" ${1:+--target "$@"}
}

# sources [FOLDER...]: the project's C++ files, one a line.
sources() {
  (($#)) || set -- app framework platform disc tests bench
  { find "$@" \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null || true; } | sort
}
