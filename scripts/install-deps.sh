#!/usr/bin/env bash
# install-deps.sh [STAMP]
# Installs the Debian packages the build, the tests, the end-to-end run and the fuzzers need (only what
# is missing), then checks that the configure step and the test tools will find everything: whatever
# would still be missing is named with the Debian package that brings it, instead of a CMake error later.
# With a stamp file, the check is skipped while no package changed since it last passed.
set -eu
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev libvulkan-dev libgl-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev
      clang libclang-rt-dev
      xvfb xauth xdotool imagemagick x11-utils libx11-dev
      nlohmann-json3-dev dpkg-dev file fakeroot desktop-file-utils appstream lintian man-db)
stamp=${1:-}
installed=" $(dpkg-query -W -f='${Package}:${Status}\n' "${pkgs[@]}" 2>/dev/null | sed -n 's/:install ok installed$//p' | tr '\n' ' ') "
missing=()
for p in "${pkgs[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ -n "$stamp" ] && [ "$stamp" -nt /var/lib/dpkg/status ] && [ "$stamp" -nt "$0" ]; then
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: as root, run: apt-get install ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# What is needed and the package that brings it. Programs first, then the CMake packages of the
# configure step, Qt's in the order they depend on each other (the first missing one is the cause).
declare -A deb=(
  [cmake]=cmake [ninja]=ninja-build [c++]=build-essential [make]=build-essential [pkg-config]=pkg-config
  [clang++]=clang [libFuzzer]=libclang-rt-dev [Qt6-platform-plugins]=libqt6gui6
  [xvfb-run]=xvfb [Xvfb]=xvfb [xauth]=xauth [xdotool]=xdotool [import]=imagemagick [compare]=imagemagick [xwininfo]=x11-utils
  [Qt6Core]=qt6-base-dev [Qt6Gui]=qt6-base-dev [Qt6Widgets]=qt6-base-dev [Qt6OpenGL]=libqt6opengl6-dev
  [Qt6OpenGLWidgets]=qt6-base-dev [Qt6UiTools]=qt6-tools-dev [Qt6::rcc]=qt6-base-dev-tools
  [OpenGL]=libgl-dev [GTest]=libgtest-dev [GTest::gmock]=libgmock-dev [benchmark]=libbenchmark-dev
  [X11]=libx11-dev [PNG]=libpng-dev [nlohmann_json]=nlohmann-json3-dev
  [dpkg-deb]=dpkg [dpkg-shlibdeps]=dpkg-dev [file]=file [fakeroot]=fakeroot
  [desktop-file-validate]=desktop-file-utils [appstreamcli]=appstream [lintian]=lintian [man]=man-db
)
absent=()
for tool in cmake ninja c++ make pkg-config clang++ xvfb-run Xvfb xauth xdotool import compare xwininfo \
    dpkg-deb dpkg-shlibdeps file fakeroot desktop-file-validate appstreamcli lintian man; do
  command -v "$tool" >/dev/null || absent+=("$tool")
done
if command -v clang++ >/dev/null; then
  [ -f "$(clang++ -print-file-name="libclang_rt.fuzzer-$(uname -m).a")" ] || absent+=(libFuzzer)
fi
for plugin in xcb offscreen; do
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libq$plugin.so" >/dev/null || { absent+=(Qt6-platform-plugins); break; }
done

if command -v cmake >/dev/null && command -v c++ >/dev/null; then
  probe=$(mktemp -d /tmp/varn-probe-XXXXXX)
  trap 'rm -rf "$probe"' EXIT
  cat >"$probe/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(varnprobe LANGUAGES CXX)
function(report name found)
  if(found)
    message(STATUS "probe-found ${name}")
  else()
    message(STATUS "probe-missing ${name}")
  endif()
endfunction()
# A part a package brings as an imported target of its own.
function(report_target target)
  if(TARGET ${target})
    report(${target} TRUE)
  else()
    report(${target} FALSE)
  endif()
endfunction()
find_package(OpenGL QUIET)
report(OpenGL "${OpenGL_FOUND}")
foreach(c Core Gui OpenGL OpenGLWidgets Widgets UiTools)
  message(STATUS "probe-trying Qt6${c}")
  find_package(Qt6 QUIET COMPONENTS ${c})
  report(Qt6${c} "${Qt6${c}_FOUND}")
  if(NOT Qt6${c}_FOUND)
    message(STATUS "probe-why Qt6${c}: ${Qt6${c}_NOT_FOUND_MESSAGE}")
    break()
  endif()
endforeach()
if(Qt6Core_FOUND)
  report_target(Qt6::rcc)
endif()
message(STATUS "probe-trying GTest")
find_package(GTest QUIET)
report(GTest "${GTest_FOUND}")
if(GTest_FOUND)
  report_target(GTest::gmock)
endif()
message(STATUS "probe-trying benchmark")
find_package(benchmark QUIET)
report(benchmark "${benchmark_FOUND}")
find_package(X11 QUIET)
report(X11 "${X11_FOUND}")
find_package(PNG QUIET)
report(PNG "${PNG_FOUND}")
find_package(nlohmann_json 3 QUIET)
report(nlohmann_json "${nlohmann_json_FOUND}")
EOF
  if cmake -S "$probe" -B "$probe/build" >"$probe/log" 2>&1; then
    mapfile -t -O ${#absent[@]} absent < <(sed -n 's/^-- probe-missing //p' "$probe/log")
  else
    # A package that stops the configure step outright: the one being tried when it stopped.
    absent+=("$(sed -n 's/^-- probe-trying //p' "$probe/log" | tail -1)")
    sed -n '/CMake Error/,$p' "$probe/log" | head -8 >&2
  fi
  sed -n 's/^-- probe-why //p' "$probe/log" | grep -v ': $' >&2 || true
fi

if [ ${#absent[@]} -gt 0 ]; then
  need=()
  for a in "${absent[@]}"; do
    echo "install-deps: the build will not find $a (Debian package ${deb[$a]:-unknown})" >&2
    if [ -n "${deb[$a]:-}" ]; then need+=("${deb[$a]}"); fi
  done
  if [ ${#need[@]} -gt 0 ]; then
    echo "install-deps: install with: apt-get install --no-install-recommends $(printf '%s\n' "${need[@]}" | sort -u | xargs)" >&2
  fi
  exit 1
fi
[ -z "$stamp" ] || { mkdir -p "$(dirname "$stamp")" && touch "$stamp"; }
