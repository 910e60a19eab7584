# Install rules: the program as Linux programs are installed.
#   bin/corvalis                       the executable
#   libexec/corvalis/kvDXF             the DXF converter it starts
#   share/corvalis/                    the support files (its program folder)
#   share/applications, share/mime/packages, share/icons: the desktop entry, the
#   document kinds (.bor, .cro, .fen, .soi, .int) and the icon.
# The program finds share/corvalis from its own place and never writes into it.
include(GNUInstallDirs)

install(TARGETS corvalis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kvdxf RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/corvalis)

set(_share ${CMAKE_INSTALL_DATADIR}/corvalis)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/files/ DESTINATION ${_share})
# The generated patterns only: copies a program run in the build tree made beside
# them (screen copies, Temp.bmp) and unfinished writes are left behind.
install(DIRECTORY ${CORVALIS_PROGRAM_DIR}/fills/ DESTINATION ${_share}/fills
  FILES_MATCHING PATTERN "*.bmp"
  REGEX "_[sS][cC]\\.[bB][mM][pP]$" EXCLUDE
  REGEX "/[tT][eE][mM][pP]\\.[bB][mM][pP]$" EXCLUDE)

set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${_desktop}/corvalis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/corvalis-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME corvalis.xml)
install(FILES ${_desktop}/corvalis.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A direct install (no DESTDIR: a package build runs these in its own triggers)
# brings the desktop's file-type and application caches up to date when the tools exist.
install(CODE "set(_corvalis_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if(NOT IS_ABSOLUTE "${_corvalis_datadir}")
    set(_corvalis_datadir "${CMAKE_INSTALL_PREFIX}/${_corvalis_datadir}")
  endif()
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(_corvalis_update_mime update-mime-database)
    if(_corvalis_update_mime)
      execute_process(COMMAND ${_corvalis_update_mime} "${_corvalis_datadir}/mime")
    endif()
    find_program(_corvalis_update_desktop update-desktop-database)
    if(_corvalis_update_desktop)
      execute_process(COMMAND ${_corvalis_update_desktop} "${_corvalis_datadir}/applications")
    endif()
  endif()
]])
