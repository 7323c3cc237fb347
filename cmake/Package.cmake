# The Debian package, made by CPack (cpack -G DEB, or make package): the
# install tree of Install.cmake under /opt/vemra, plus what Debian wants in /usr
# for the desktop to find the program (links to the command, the menu entry,
# the icons and the manual pages), its copyright and changelog, and the lab
# set-up in its maintainer scripts.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/Unit1Session.cpp VEMRA_VERSION_LINE ENCODING UTF-8 REGEX "Версия [0-9.]+")
string(REGEX MATCH "[0-9][0-9.]*[0-9]" VEMRA_VERSION "${VEMRA_VERSION_LINE}")
if(NOT VEMRA_VERSION)
  message(FATAL_ERROR "The program's version text was not found in src/app/Unit1Session.cpp")
endif()

# Paths in /usr lead into the program folder, which must then be where the
# package puts it.
set(VEMRA_PACKAGE_FOLDER ${CMAKE_INSTALL_PREFIX})
if(NOT VEMRA_PROGRAM_DIR STREQUAL ".")
  string(APPEND VEMRA_PACKAGE_FOLDER /${VEMRA_PROGRAM_DIR})
endif()

# Purging removes this folder whole, so it must be the program's own.
get_filename_component(VEMRA_FOLDER_NAME ${VEMRA_PACKAGE_FOLDER} NAME)
if(NOT VEMRA_FOLDER_NAME MATCHES "^[Vv]emra")
  message(STATUS "No Debian package: its program folder ${VEMRA_PACKAGE_FOLDER} would not be a folder of its own")
  return()
endif()

set(VEMRA_PKG ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${VEMRA_PKG}/links)
# Absolute links: they lead from /usr into /opt, another top-level folder.
function(vemra_system_link link target)
  get_filename_component(dir ${link} DIRECTORY)
  get_filename_component(name ${link} NAME)
  string(MAKE_C_IDENTIFIER ${link} id)
  file(REMOVE_RECURSE ${VEMRA_PKG}/links/${id})
  file(MAKE_DIRECTORY ${VEMRA_PKG}/links/${id})
  file(CREATE_LINK ${target} ${VEMRA_PKG}/links/${id}/${name} SYMBOLIC)
  install(FILES ${VEMRA_PKG}/links/${id}/${name} DESTINATION ${dir} COMPONENT debian EXCLUDE_FROM_ALL)
endfunction()
vemra_system_link(/usr/bin/vemra ${VEMRA_PACKAGE_FOLDER}/Vemra_lin)
vemra_system_link(/usr/share/applications/vemra.desktop ${CMAKE_INSTALL_PREFIX}/share/applications/vemra.desktop)
foreach(icon scalable/apps/vemra.svg 48x48/apps/vemra.png)
  vemra_system_link(/usr/share/icons/hicolor/${icon} ${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${icon})
endforeach()
vemra_system_link(/usr/share/man/man1/vemra.1.gz ${CMAKE_INSTALL_PREFIX}/share/man/man1/vemra.1.gz)
vemra_system_link(/usr/share/man/ru/man1/vemra.1.gz ${CMAKE_INSTALL_PREFIX}/share/man/ru/man1/vemra.1.gz)

# Debian's own files about the package.
add_custom_command(OUTPUT ${VEMRA_PKG}/changelog.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${VEMRA_PKG}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
add_custom_target(vemra_package_files ALL DEPENDS ${VEMRA_PKG}/changelog.gz)
install(FILES packaging/debian/copyright ${VEMRA_PKG}/changelog.gz DESTINATION /usr/share/doc/vemra
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/debian/lintian-overrides DESTINATION /usr/share/lintian/overrides RENAME vemra
        COMPONENT debian EXCLUDE_FROM_ALL)

foreach(script postinst postrm)
  configure_file(packaging/debian/${script}.in ${VEMRA_PKG}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemra)
set(CPACK_PACKAGE_VERSION ${VEMRA_VERSION})
set(CPACK_PACKAGE_VENDOR "Vemra developers")
set(CPACK_PACKAGE_CONTACT "Vemra developers <vemra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Pascal editor for teaching programming")
set(CPACK_PACKAGE_DESCRIPTION "Vemra is a small, fast desktop editor for teaching Pascal.
A pupil writes a console program, inserts ready-made fragments from a menu,
and has it compiled by the Free Pascal compiler and run, each in a terminal
window. The interface is in Russian.
.
The package creates the group vemra; its members may write the settings and
sample files into the program folder /opt/vemra.")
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
# in Courier New's metric twin where it can; adduser makes the group.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-compiler | fpc, mate-terminal | xterm | x-terminal-emulator")
# The compress step's /opt/vemra/upx links /usr/bin/upx; Debian 12 has no
# package for it, so it is only suggested (and the program says when it is missing).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "upx-ucl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VEMRA_PKG}/postinst ${VEMRA_PKG}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
