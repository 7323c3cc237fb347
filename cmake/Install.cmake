# Install rules: one program folder holding the program and the files it reads
# beside itself, plus a command, a menu entry, icons and manual pages, all
# under the install prefix (DESTDIR is honoured as usual).
#
# The program reads its settings (fpc.ini), the word list and first.pas from
# the folder it runs from, so that folder must be a folder of its own: by
# default the prefix itself, /opt/vemra, with bin/ and share/ inside. A prefix
# shared with other programs (/usr/local) wants -DVEMRA_PROGRAM_DIR=lib/vemra
# instead. -DVEMRA_DEBIAN=ON installs in Debian's places, as the package does:
# the program folder /usr/lib/vemra, the defaults a lab's administrator edits
# in /etc/vemra (linked from the program folder), the rest under /usr/share.
if(VEMRA_DEBIAN)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
  set(VEMRA_PROGRAM_DIR lib/vemra CACHE STRING "The program folder, relative to the install prefix" FORCE)
  set(VEMRA_CONFIG_DIR /etc/vemra)
elseif(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/vemra CACHE PATH "Install prefix" FORCE)
endif()
set(VEMRA_PROGRAM_DIR "." CACHE STRING "The program folder, relative to the install prefix")

find_program(GZIP gzip REQUIRED)
# RSVG_CONVERT comes from resources/, which renders the other pictures too.

set(VEMRA_DIST ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${VEMRA_DIST})

# bin/vemra points at the program by a relative link, so the installed tree
# can be moved as a whole; the program finds its folder through its own path,
# which the kernel reports with the link resolved.
file(RELATIVE_PATH VEMRA_BIN_TO_PROGRAM /prefix/bin /prefix/${VEMRA_PROGRAM_DIR}/Vemra_lin)
file(REMOVE ${VEMRA_DIST}/vemra)
file(CREATE_LINK ${VEMRA_BIN_TO_PROGRAM} ${VEMRA_DIST}/vemra SYMBOLIC)
# The compress step runs upx from the program folder. A link to the system's
# upx takes that name first, so nobody but root can put a program of that name
# there. Debian 12 has no upx package: the link then leads nowhere and the
# program says where upx comes from.
file(MAKE_DIRECTORY ${VEMRA_DIST}/program)
file(REMOVE ${VEMRA_DIST}/program/upx)
if(VEMRA_DEBIAN)
  file(CREATE_LINK ../../bin/upx ${VEMRA_DIST}/program/upx SYMBOLIC)
else()
  file(CREATE_LINK /usr/bin/upx ${VEMRA_DIST}/program/upx SYMBOLIC)
endif()

# The 48 × 48 icon is rendered from the drawing rather than scaled from the
# 32 × 32 window icon, so it stays sharp.
add_custom_command(OUTPUT ${VEMRA_DIST}/vemra-48.png
  COMMAND ${RSVG_CONVERT} --width=48 --height=48 -o ${VEMRA_DIST}/vemra-48.png ${PROJECT_SOURCE_DIR}/resources/icons/vemra.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/vemra.svg VERBATIM)
# Manual pages are stored compressed, as man expects them under /usr/share/man;
# -n keeps the time stamp out, so the package is the same from build to build.
foreach(page vemra.1 vemra.ru.1)
  add_custom_command(OUTPUT ${VEMRA_DIST}/${page}.gz
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/${page} > ${VEMRA_DIST}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page})
endforeach()
add_custom_target(vemra_dist ALL DEPENDS ${VEMRA_DIST}/vemra-48.png ${VEMRA_DIST}/vemra.1.gz ${VEMRA_DIST}/vemra.ru.1.gz)

install(TARGETS Vemra_lin RUNTIME DESTINATION ${VEMRA_PROGRAM_DIR})
install(FILES ${VEMRA_DIST}/program/upx DESTINATION ${VEMRA_PROGRAM_DIR})
if(VEMRA_DEBIAN)
  # The defaults are the administrator's to edit, where Debian keeps such
  # files; the program finds them beside itself through links. The window
  # icon lies with the other data.
  install(FILES resources/fpc.ini resources/key_pas.ini resources/first.pas DESTINATION ${VEMRA_CONFIG_DIR})
  install(FILES resources/vemra.png DESTINATION share/vemra)
  foreach(name fpc.ini key_pas.ini first.pas)
    file(REMOVE ${VEMRA_DIST}/program/${name})
    file(CREATE_LINK ${VEMRA_CONFIG_DIR}/${name} ${VEMRA_DIST}/program/${name} SYMBOLIC)
    install(FILES ${VEMRA_DIST}/program/${name} DESTINATION ${VEMRA_PROGRAM_DIR})
  endforeach()
  file(REMOVE ${VEMRA_DIST}/program/vemra.png)
  file(CREATE_LINK ../../share/vemra/vemra.png ${VEMRA_DIST}/program/vemra.png SYMBOLIC)
  install(FILES ${VEMRA_DIST}/program/vemra.png DESTINATION ${VEMRA_PROGRAM_DIR})
  # No compiler notes in the installed program.
  find_program(OBJCOPY objcopy REQUIRED)
  install(CODE "execute_process(COMMAND ${OBJCOPY} --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VEMRA_PROGRAM_DIR}/Vemra_lin\" COMMAND_ERROR_IS_FATAL ANY)")
else()
  install(FILES resources/vemra.png resources/key_pas.ini DESTINATION ${VEMRA_PROGRAM_DIR})
endif()
install(FILES ${VEMRA_DIST}/vemra DESTINATION bin)
install(FILES resources/icons/vemra.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${VEMRA_DIST}/vemra-48.png DESTINATION share/icons/hicolor/48x48/apps RENAME vemra.png)
install(FILES ${VEMRA_DIST}/vemra.1.gz DESTINATION share/man/man1)
install(FILES ${VEMRA_DIST}/vemra.ru.1.gz DESTINATION share/man/ru/man1 RENAME vemra.1.gz)
# The menu entry names the command by its absolute path, which is only known
# for certain at install time (cmake --install --prefix may differ from the
# configured prefix), so it is written then.
install(CODE "set(VEMRA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\nset(VEMRA_DIST \"${VEMRA_DIST}\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)
