#!/usr/bin/env bash
# What the package's own files say, read from a tree installed into a temporary
# DESTDIR, as a desktop, a software centre and Debian's tools read them:
#   names  every file the menu entry and the metainfo name is there: the command, the
#          icon, the launchable; the screenshot (validated without the network) is a
#          picture committed to the repository.
#   dates  the newest changelog entry, the metainfo's newest release, the manual page
#          and the about tab (the program's own text) name one version and one date.
#   texts  the manual page, the metainfo (in both languages) and the package
#          description speak of the three input modes, F1 to F3 and the hint.
#   licence  the copyright file gives the program the licence the metainfo names and
#          the metainfo its own, LICENSE holds that licence's text, and each file's
#          SPDX line names what the copyright file gives it.
#   installed_files.sh names|dates|texts|licence BUILD_DIR CMAKE [ABOUT_TEXT]
set -uo pipefail
. "$(dirname "$0")/../../scripts/test_lib.sh"

what=${1:-}
build=${2:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$build/CMakeCache.txt" ] || fail "not a build folder: '$build'"
need_program cmake "${3:-$(command -v cmake)}"
test_tmpdir tmp
root="$tmp/root"
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  fail "install: $(cat "$tmp/install.log")"
usr="$root/usr"
id=io.github.picoram.Picoram
desktop="$usr/share/applications/$id.desktop"
metainfo="$usr/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] && [ -f "$metainfo" ] || fail "no menu entry or metainfo named $id installed"

problems=()
problem() { problems+=("$*"); }
# The text of every element TAG (first of a line), in order.
elements() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"; }

check_names() {
  local command icon name image url
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$usr/bin/$command" ] || problem "menu entry: Exec=$command is not in usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for size in scalable 48x48; do
    [ -n "$(find "$usr/share/icons/hicolor/$size/apps" -name "$icon.*" 2>/dev/null)" ] ||
      problem "menu entry: Icon=$icon has no $size icon in the hicolor theme"
  done
  [ "$(elements id)" = "$id" ] || problem "metainfo: <id> is '$(elements id)', its file is named $id"
  for name in $(elements launchable); do
    [ -f "$usr/share/applications/$name" ] || problem "metainfo: launchable $name not installed"
  done
  for name in $(elements binary); do
    [ -x "$usr/bin/$name" ] || problem "metainfo: binary $name not in usr/bin"
  done
  for name in $(elements icon); do
    [ -n "$(find "$usr/share/icons" -name "$name.*")" ] || problem "metainfo: icon $name not installed"
  done
  url=$(sed -n 's/^PICORAM_REPOSITORY_FILES_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
  [ -n "$(elements image)" ] || problem "metainfo: no screenshot"
  for image in $(elements image); do
    case "$image" in
      "$url"/*) ;;
      *)
        echo "screenshot $image: a packager's own address, not checked without the network"
        continue
        ;;
    esac
    local file=${image#"$url"/}
    if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
      git -C "$source_dir" cat-file -e "HEAD:$file" 2>/dev/null ||
        problem "metainfo: screenshot $file is not committed to the repository"
    fi
    [ "$(head -c 8 "$source_dir/$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      problem "metainfo: screenshot $file is no PNG picture in the repository"
  done
}

check_dates() {
  local about_text=$1 changelog version date release man about
  changelog=$(zcat "$usr/share/doc/picoram/changelog.Debian.gz") || fail "no changelog.Debian.gz"
  version=$(sed -n '1s/^picoram (\([^-)]*\)-[^)]*).*/\1/p' <<<"$changelog")
  date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -1)" +%F) ||
    fail "the changelog's newest entry has no date"
  echo "changelog: $version of $date"
  release=$(grep -m1 -o '<release [^>]*>' "$metainfo")
  [ "$release" = "<release version=\"$version\" date=\"$date\">" ] ||
    problem "metainfo's newest release: $release"
  man=$(zcat "$usr/share/man/man1/picoram.1.gz" | grep -m1 '^\.TH')
  [[ "$man" == ".TH PICORAM 1 $date \"ピコラム $version\""* ]] || problem "manual page: $man"
  mkdir -m 700 "$tmp/runtime"
  about=$(QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" \
    "$about_text" | sed -n 2p)
  [ "$about" = "$(date -u -d "$date" +%Y/%m/%d)  Ver$version" ] || problem "about tab: $about"
}

# Each of the words (grep's extended expressions), and none of the others after "--".
speaks_of() {
  local where=$1 text=$2 word
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    grep -qE -- "$1" <<<"$text" || problem "$where: nothing of '$1'"
    shift
  done
  [ $# -gt 0 ] && shift
  for word; do
    ! grep -qE -- "$word" <<<"$text" || problem "$where: still '$word'"
  done
}

check_texts() {
  local english japanese description man
  # The metainfo's paragraphs, by language.
  english=$(awk '/<p>/{p=1} /<p xml:lang/{p=0} p; /<\/p>/{p=0}' "$metainfo")
  japanese=$(awk '/<p xml:lang="ja">/{p=1} p; /<\/p>/{p=0}' "$metainfo")
  description=$(sed -n '/^set(CPACK_PACKAGE_DESCRIPTION "/,/")$/p' "$build/CPackConfig.cmake")
  man=$(zcat "$usr/share/man/man1/picoram.1.gz" | sed -n '/^\.SH 説明/,/^\.SH /p')
  local en=(alphanumeric 'kana \(カナ\)' romaji F1 F2 F3 'five seconds' Space -- 'alphanumeric and kana')
  local ja=(英数 カナ ローマ字 F1 F2 F3 '5 秒' スペースキー -- '二つのモード' '英数とカナの')
  speaks_of "metainfo" "$english" "${en[@]}"
  speaks_of "metainfo (ja)" "$japanese" "${ja[@]}"
  speaks_of "package description" "$description" "${en[@]}"
  speaks_of "manual page" "$man" "${ja[@]}"
}

# The licence the copyright file gives a file of the source tree: that of the last
# paragraph whose Files matches it (its path, a wildcard over its folder, or *).
licence_of() {
  awk -v f="$1" '
    function matches(p) { return p == "*" || p == f || (p ~ /\*/ && index(f, substr(p, 1, index(p, "*") - 1)) == 1) }
    /^Files:/ { hit = 0; for (i = 2; i <= NF; i++) if (matches($i)) hit = 1 }
    /^License:/ && hit { licence = $2; hit = 0 }
    END { print licence }' "$usr/share/doc/picoram/copyright"
}

check_licence() {
  local program data file named given spdx='SPDX-License-Identifier: '
  program=$(elements project_license)
  data=$(elements metadata_license)
  [ "$(licence_of src/app/main.cpp)" = "$program" ] ||
    problem "copyright: the program is $(licence_of src/app/main.cpp), the metainfo says $program"
  [ "$(licence_of "data/$id.metainfo.xml.in")" = "$data" ] ||
    problem "copyright: the metainfo is $(licence_of "data/$id.metainfo.xml.in"), it says $data"
  [ "$program" = GPL-3.0-or-later ] && head -2 "$source_dir/LICENSE" 2>/dev/null | grep -q 'Version 3, 29 June 2007' ||
    problem "LICENSE: not the text of $program"
  while IFS= read -r file; do
    named=$(grep -m1 -oE "${spdx}[A-Za-z0-9.+-]+" "$source_dir/$file" | cut -d' ' -f2)
    given=$(licence_of "$file")
    [ "$named" = "$given" ] || problem "$file: SPDX says $named, the copyright file $given"
  done < <(cd "$source_dir" && grep -rlE --exclude-dir='build*' --exclude-dir=.git "${spdx}[A-Za-z0-9]" . |
    sed 's|^\./||' | sort)
}

case "$what" in
  names) check_names ;;
  dates)
    need_program about_text "${4:-}"
    check_dates "$about_text"
    ;;
  texts) check_texts ;;
  licence) check_licence ;;
  *) fail "names, dates, texts or licence, not '$what'" ;;
esac
[ ${#problems[@]} -eq 0 ] || fail "$(printf '\n  %s' "${problems[@]}")"
echo "PASS: $what"
