# Shared Wine settings for every script that runs the Windows programs: quiet, 32-bit,
# no Mono/Gecko installers.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
tallymoon_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# new_prefix TEMPLATE DEST: a throwaway prefix sharing the template's files by hard links,
# with registry files of its own so the template stays untouched.
new_prefix() {
    local template=$1 dest=$2
    rm -rf "$dest"
    cp -al "$template" "$dest"
    local f
    for f in system.reg user.reg userdef.reg; do
        rm -f "$dest/$f"
        cp "$template/$f" "$dest/$f"
    done
}

# begin_test_prefix NAME: a scratch folder $work with a throwaway prefix $prefix of the run's
# template in it, made the prefix of every later Wine call. The caller removes both at exit.
begin_test_prefix() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/tallymoon-$1.XXXXXX")
    prefix=$work/prefix
    new_prefix "${TALLYMOON_WINE_TEMPLATE:?}" "$prefix"
    export WINEPREFIX=$prefix
}

# end_prefix PREFIX: stops the prefix's processes and removes it.
end_prefix() {
    local prefix=$1
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
}
