# Shared by scripts/run and scripts/test: installs what a fresh Debian 12 machine lacks
# and builds the program. Source it; run as root (or with sudo available).
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"

qv_packages=(
  build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libglib2.0-dev
  fonts-dejavu-core xvfb xauth strace desktop-file-utils appstream
)

qv_install_packages() {
  local missing=()
  for p in "${qv_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# Configures the build folder with the CMake options given.
qv_configure() {
  cmake -S "$QV_ROOT" -B "$QV_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# Configures, then builds everything: the program, its tests, benchmarks and tools.
qv_build() {
  qv_configure "$@"
  cmake --build "$QV_BUILD" -j"$(nproc)"
}

# Configures, then builds the program alone, with the pictures it shows.
qv_build_program() {
  qv_configure "$@"
  cmake --build "$QV_BUILD" -j"$(nproc)" --target quorvelant
}
