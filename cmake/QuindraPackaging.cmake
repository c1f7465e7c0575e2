# `cpack` in the build folder makes quindra_<version>_<arch>.deb: the installed component
# "quindra" alone (the program and its desktop files). The player module that player/module
# installs for other hosts stays out: the program carries its own copy and never loads it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindra)
set(CPACK_PACKAGE_VENDOR "Quindra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Esercizi sulla tavola pitagorica")
set(CPACK_PACKAGE_DESCRIPTION "Quindra aiuta gli alunni a esercitarsi con le moltiplicazioni:
una tavola pitagorica animata e un esercizio a domande con una calcolatrice
tascabile.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quindra.example")

# No debugging information in the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL quindra)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quindra developers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The fonts that the texts' faces fall back to, and the libraries: as dpkg-shlibdeps (dpkg-dev)
# finds them, else the Qt 6 packages of Debian 12 by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-liberation")
find_program(QUINDRA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUINDRA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libstdc++6, libgcc-s1, libc6")
endif()

include(CPack)
