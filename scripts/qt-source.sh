# Sourced by the scripts that build Qt from Debian's qt6-base source into
# the cache outside the clone (TREVOK_CACHE_DIR, by default ~/.cache/trevok).
# The source must be the version of the host's moc, rcc and uic.
qt_cache=${TREVOK_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/trevok}
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)

# Debian's source package through a private apt state: a deb-src twin of
# each of this machine's own sources, nothing written outside the cache.
# Unpacks it as DIR/qtbase.
fetch_qt_source() {
  local dir=$1 apt=$1/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
  else
    : >"$apt/sources.list"
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  apt-get "${opts[@]}" update -q
  (cd "$dir" && apt-get "${opts[@]}" source --download-only "qt6-base=$qt_version")
  (cd "$dir" && dpkg-source -x ./*.dsc qtbase >/dev/null)
}

# Builds Qt into PREFIX unless it is there: NAME (for the message), PREFIX,
# JOBS, then the arguments of Qt's cmake configure. A failed build leaves
# no PREFIX behind.
build_qt_once() {
  local name=$1 prefix=$2 jobs=$3
  shift 3
  [ -d "$prefix" ] && return 0
  local work=$prefix.work
  rm -rf "$work" "$prefix.partial" && mkdir -p "$work"
  echo "Building Qt $qt_version for $name into $prefix (once per machine)"
  fetch_qt_source "$work"
  cmake -G Ninja -S "$work/qtbase" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    "$@" >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build" >/dev/null
  mv "$prefix.partial" "$prefix"
  rm -rf "$work"
}
