# CPack: a .deb of the Linux programs, a .zip of the Windows executables.
# Both hold exactly what kit_install names. The binaries are stripped: the
# run-time error report walks frame pointers and prints addresses, it reads
# no symbols.
set(KIT_PACKAGE_MAINTAINER "Olympiad kit team <olympiad-kit@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME olympiad-kit)
set(CPACK_PACKAGE_VENDOR "Olympiad kit team")
set(CPACK_PACKAGE_CONTACT "${KIT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Answer checkers for the stones and components tasks, and a speed test")
set(CPACK_PACKAGE_DESCRIPTION
    "stones_check and components_check check contestants' answers byte-exact, with DOS OEM messages and CR LF line ends; speed_test tells how fast this computer is against a 2.6 GHz Pentium.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIT_PACKAGE_MAINTAINER}")
  # The dependencies come from the binaries themselves (dpkg-dev); without
  # the tool, the libraries a g++ or clang++ build links.
  find_program(KIT_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(KIT_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
endif()

include(CPack)
