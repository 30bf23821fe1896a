# Sourced by the scripts that run CMS's own code (the CMS client) as a real client.
#
#   find_cms_client ROOT WHAT
#
# sets `cms_client` (../shared/tools/cms/cms-client beside the repository
# ROOT, or KIT_CMS_CLIENT/cms-client) and points CMS_CLIENT_VENV, unless
# already set, at a folder of its own in the build. Without the client or
# its Debian packages it says that WHAT was skipped and returns 1, or says
# that it failed and exits 1 when KIT_REQUIRE_CMS_CLIENT=1 (CI).
find_cms_client() {
    local root=$1 what=$2 missing="" dir
    dir=${KIT_CMS_CLIENT:-$root/../shared/tools/cms}
    cms_client=$dir/cms-client
    if [[ ! -x $cms_client ]]; then
        missing="the CMS client not found at $dir (KIT_CMS_CLIENT=DIR names its place)"
    elif ! "$cms_client" --help >/dev/null 2>"$work/cms-client.why"; then
        missing="the CMS client cannot run: $(head -2 "$work/cms-client.why" | tr '\n' ' ')"
    fi
    [[ -z $missing ]] && return 0
    if [[ ${KIT_REQUIRE_CMS_CLIENT:-0} == 1 ]]; then
        echo "$what FAILED: $missing (KIT_REQUIRE_CMS_CLIENT=1)."
        exit 1
    fi
    echo "$what SKIPPED: $missing; KIT_REQUIRE_CMS_CLIENT=1 makes this a failure."
    return 1
}
