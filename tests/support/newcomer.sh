# newcomer_env DIR: this shell as a newcomer's machine, one with only the
# README's required packages. DIR becomes the whole path: every command of
# the present path but the optional tools (LaTeX's and poppler's, rsvg-convert,
# the mingw cross compiler, Wine, Chromium, the benchmark tools, the judge
# tools' commands); problemtools and the CMS client are looked for nowhere,
# and no optional check is required, so each one is skipped as it would be there.
is_optional() {
  case $1 in
    pdf* | rsvg-convert | x86_64-w64-mingw32-* | wine* | chromium* | hyperfine | valgrind | verifyproblem | cmsImportTask) ;;
    *) return 1 ;;
  esac
}
newcomer_env() {
  local dir=$1 d f name dirs
  mkdir -p "$dir"
  IFS=: read -ra dirs <<<"$PATH"
  for d in "${dirs[@]}"; do
    [[ -d $d ]] || continue
    for f in "$d"/*; do
      name=${f##*/}
      [[ -x $f && ! -d $f && ! -e $dir/$name ]] || continue
      is_optional "$name" || ln -s "$(realpath "$f")" "$dir/$name"
    done
  done
  export PATH=$dir KIT_PROBLEMTOOLS=$dir/absent KIT_CMS_CLIENT=$dir/absent
  unset KIT_REQUIRE_WINE KIT_REQUIRE_PROBLEMTOOLS KIT_REQUIRE_CMS_CLIENT KIT_REQUIRE_BROWSER KIT_DOCS_SYSTEM KIT_CHROMIUM
}
