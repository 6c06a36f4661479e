# cmake --install <build> --prefix <dir>:
#   <dir>/lib/vexo/            the game as the build made it: the binary with its asset tree beside it
#   <dir>/bin/vexo             a link to it (the game finds its folder through the link)
#   <dir>/share/applications/vexo.desktop, <dir>/share/icons/hicolor/256x256/apps/vexo.png
#   <dir>/share/doc/vexo/      the README and the guides (--help names MODDING.md there)
# Every file and link goes through an install() rule, so install_manifest.txt lists them all.
set(VEXO_GAME_DIR lib/vexo)
install(TARGETS vexo RUNTIME DESTINATION ${VEXO_GAME_DIR})
# What the game writes below its folder while it runs from the build (the replays, the songs'
# offset markers, their writes' temporary files) is not part of the build.
foreach(tree assets manifest vx)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/${tree} DESTINATION ${VEXO_GAME_DIR} PATTERN .generated EXCLUDE
          PATTERN replays EXCLUDE PATTERN *.offset EXCLUDE PATTERN *.offset.tmp* EXCLUDE)
endforeach()
# The link is made in the build tree and installed as a link.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${VEXO_GAME_DIR}/vexo ${CMAKE_BINARY_DIR}/install/vexo SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/vexo DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/vexo.desktop.in DESTINATION share/applications RENAME vexo.desktop)
# The entry's Exec names the installed link, known once the prefix is: quoted as desktop entries
# ask ("\", """, "`" and "$" escaped inside the quotes), then escaped as the entry's string values
# are (the backslash, newline, tab), with "%" doubled as field codes ask.
install(CODE [==[
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/vexo.desktop")
  set(exec "${CMAKE_INSTALL_PREFIX}/bin/vexo")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
  string(REPLACE "\n" "\\n" exec "${exec}")
  string(REPLACE "\t" "\\t" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  file(READ "${entry}" text)
  string(REPLACE "@VEXO_INSTALLED_BINARY@" "${exec}" text "${text}")
  file(WRITE "${entry}" "${text}")
]==])
install(FILES ${CMAKE_BINARY_DIR}/bin/assets/images/vexo-icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME vexo.png)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/vexo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION share/doc/vexo FILES_MATCHING PATTERN *.md PATTERN *.png)
