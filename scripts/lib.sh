# Shared by the project's scripts: package installation and the build.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${QORVAN_BUILD_DIR:-$ROOT/build}

RUN_PACKAGES="cmake g++ ninja-build pkg-config qt6-base-dev qt6-base-dev-tools unixodbc unixodbc-dev odbcinst
  libsqliteodbc sqlite3 xdg-utils fonts-noto-cjk fonts-arphic-uming"
TEST_PACKAGES="libgtest-dev libbenchmark-dev libsqlite3-dev libx11-dev xvfb xauth xdotool imagemagick x11-utils
  mariadb-server odbc-mariadb postgresql odbc-postgresql clang libclang-rt-14-dev"

say() { printf '\033[1m== %s\033[0m\n' "$*"; }

# Installs whichever of the named Debian packages are missing.
install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $BUILD_DIR; extra arguments go to cmake.
build_project() {
  say "building in $BUILD_DIR"
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$BUILD_DIR"
}
