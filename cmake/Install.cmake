# cmake --install <build> --prefix <dir>:
#   <dir>/lib/vexo/            the game as it runs from the build: the binary with its asset tree beside it
#   <dir>/bin/vexo             a link to it (the game finds its folder through the link)
#   <dir>/share/applications/vexo.desktop, <dir>/share/icons/hicolor/256x256/apps/vexo.png
set(VEXO_GAME_DIR lib/vexo)
install(TARGETS vexo RUNTIME DESTINATION ${VEXO_GAME_DIR})
foreach(tree assets manifest vx)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/${tree} DESTINATION ${VEXO_GAME_DIR} PATTERN .generated EXCLUDE)
endforeach()
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${VEXO_GAME_DIR}/vexo \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vexo\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vexo -> ../${VEXO_GAME_DIR}/vexo\")
  set(VEXO_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/bin/vexo\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/vexo.desktop.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vexo.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vexo.desktop\")
")
install(FILES ${CMAKE_BINARY_DIR}/bin/assets/images/vexo-icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME vexo.png)
