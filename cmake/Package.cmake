# The Debian package, made by CPack (cpack -G DEB, or make package) from a
# build configured with -DVEMRA_DEBIAN=ON: the install tree of Install.cmake
# in Debian's places, its defaults in /etc/vemra as conffiles, its copyright
# and changelog, and the move from the earlier package's /opt/vemra in its
# maintainer scripts.
# The program's version is the project's, which the window shows too.
set(VEMRA_VERSION ${PROJECT_VERSION})
if(NOT VEMRA_DEBIAN)
  message(STATUS "No Debian package: configure with -DVEMRA_DEBIAN=ON to build one")
  return()
endif()
# The Debian revision: the program's version stays what its window shows.
set(VEMRA_DEBIAN_REVISION 2 CACHE STRING "The Debian revision of the package")
set(VEMRA_PKG ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${VEMRA_PKG})

# Debian's own files about the package.
add_custom_command(OUTPUT ${VEMRA_PKG}/changelog.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${VEMRA_PKG}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
add_custom_target(vemra_package_files ALL DEPENDS ${VEMRA_PKG}/changelog.gz)
install(FILES packaging/debian/copyright DESTINATION /usr/share/doc/vemra COMPONENT debian EXCLUDE_FROM_ALL)
# A package with a Debian revision keeps its changelog under Debian's name.
install(FILES ${VEMRA_PKG}/changelog.gz DESTINATION /usr/share/doc/vemra RENAME changelog.Debian.gz
        COMPONENT debian EXCLUDE_FROM_ALL)

# The administrator's defaults: dpkg keeps their edits across upgrades.
file(WRITE ${VEMRA_PKG}/conffiles "${VEMRA_CONFIG_DIR}/first.pas\n${VEMRA_CONFIG_DIR}/fpc.ini\n${VEMRA_CONFIG_DIR}/key_pas.ini\n")
foreach(script preinst postinst)
  configure_file(packaging/debian/${script}.in ${VEMRA_PKG}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemra)
set(CPACK_PACKAGE_VERSION ${VEMRA_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VEMRA_DEBIAN_REVISION})
set(CPACK_PACKAGE_VENDOR "Vemra developers")
set(CPACK_PACKAGE_CONTACT "Vemra developers <vemra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Pascal editor for teaching programming")
set(CPACK_PACKAGE_DESCRIPTION "Vemra is a small, fast desktop editor for teaching Pascal.
A pupil writes a console program, inserts ready-made fragments from a menu,
and has it compiled by the Free Pascal compiler and run, each in a terminal
window. The interface is in Russian.
.
On a machine shared by many users the program folder is read-only: each
user's settings, word list and first.pas go to their own home folder, and the
defaults an administrator sets for everyone live in /etc/vemra.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Everything: the install tree and the Debian files of the debian component,
# in one package.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; the editor draws
# in Courier New's metric twin where it can. The build commands start
# mate-terminal, or else the terminal the program finds (xterm or the
# system's x-terminal-emulator); the compress step wants upx, which Debian 12
# does not have.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-compiler | fpc, mate-terminal | xterm | x-terminal-emulator")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "upx-ucl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VEMRA_PKG}/conffiles ${VEMRA_PKG}/preinst ${VEMRA_PKG}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
