# Sourced by bsc-tables.sh and map-tables.sh: where the tables go and which
# builder program makes them, the same for a clone and for the installed
# copy (<prefix>/share/skysuite/setup).
#
#   builder_setup NAME OVERRIDE   sets data_dir, build_dir and tool
#
# data_dir: SKY_DATA_DIR, else the user's data directory, where the
# installed programs look too ($XDG_DATA_HOME/skysuite when absolute, else
# ~/.local/share/skysuite). tool: OVERRIDE when set; in a clone the builder
# in SKY_BUILD_DIR/bin (default build/bin), built when missing; installed,
# the builder on PATH or beside the installed programs.
builder_setup() {
  local name=$1 override=$2
  local here repo user_data
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  repo=$(cd "$here/.." && pwd)
  case ${XDG_DATA_HOME:-} in
    /*) user_data=$XDG_DATA_HOME/skysuite ;;
    *) user_data=$HOME/.local/share/skysuite ;;
  esac
  data_dir=${SKY_DATA_DIR:-$user_data}
  if [ -f "$repo/CMakeLists.txt" ]; then
    build_dir=${SKY_BUILD_DIR:-$repo/build}
    tool=${override:-$build_dir/bin/$name}
  else
    build_dir=
    tool=${override:-$(command -v "$name" || echo "$here/../../../bin/$name")}
  fi
}
