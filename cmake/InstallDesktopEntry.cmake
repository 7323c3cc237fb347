# Run at install time: writes the menu entry with the command's absolute path
# under the prefix being installed to, then installs it.
set(VEMRA_COMMAND "${CMAKE_INSTALL_PREFIX}/bin/vemra")
# A path with blanks or other special characters is quoted as the Exec key
# wants it; each escape is doubled because the key's value is unescaped first.
if(VEMRA_COMMAND MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\\\\\" VEMRA_COMMAND "${VEMRA_COMMAND}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\\\${c}" VEMRA_COMMAND "${VEMRA_COMMAND}")
  endforeach()
  set(VEMRA_COMMAND "\"${VEMRA_COMMAND}\"")
endif()
# One file per destination: installs to different places may run side by side.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(entry ${VEMRA_DIST}/desktop-${destination}/vemra.desktop)
configure_file(${VEMRA_SOURCE_DIR}/packaging/vemra.desktop.in ${entry} @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES ${entry})
