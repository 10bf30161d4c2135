# Installing like a Linux program: the programs, the manual where "Help..." looks for it
# (the documentation folder of the prefix, share/doc/pulsarion), the help file the program
# carries packed (kept for "pulsarion -help"), the desktop entry, the AppStream metainfo,
# the icons in the hicolor theme and the manual pages. DESTDIR and CMAKE_INSTALL_PREFIX are
# honoured; "Help..." also finds the manual beside the program's bin folder, so a program
# installed into a staging folder finds its own.
include(GNUInstallDirs)
set(_data ${PROJECT_SOURCE_DIR}/data)

if(TARGET pulsarion)
  # The installed program carries its help, whether or not its folder asked for it.
  pulsarion_pack_help(pulsarion)
  install(TARGETS pulsarion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${_data}/doc/PulsarionSUM DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pulsarion)
install(FILES ${_data}/help/x-vnd.Kelvaris.Pulsarion.help
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/pulsarion)
install(FILES ${_data}/pulsarion.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${_data}/pulsarion.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 16 32 48 128 256)
  install(FILES ${_data}/icons/pulsarion-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME pulsarion.png)
endforeach()
install(FILES ${_data}/icons/pulsarion.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${_data}/man/pulsarion.1 ${_data}/man/pulsarion-bench.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
