# `cmake --install`: the app and its helpers, the desktop entry, the icon and
# the D-Bus service file that lets the desktop (and a clicked reminder) start
# the app by its bus name.
include(GNUInstallDirs)
set(NIMBREL_INSTALLED_APP ${CMAKE_INSTALL_FULL_BINDIR}/nimbrel)
configure_file(${CMAKE_SOURCE_DIR}/dist/org.nimbrel.Nimbrel.desktop.in
               ${CMAKE_BINARY_DIR}/dist/org.nimbrel.Nimbrel.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/org.nimbrel.Nimbrel.service.in
               ${CMAKE_BINARY_DIR}/dist/org.nimbrel.Nimbrel.service @ONLY)

install(TARGETS nimbrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/org.nimbrel.Nimbrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/org.nimbrel.Nimbrel.service DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.nimbrel.Nimbrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The install puts every piece where the desktop looks for it.
if(NIMBREL_TESTS)
    add_test(NAME install_layout
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                -P ${CMAKE_CURRENT_LIST_DIR}/../install-check.cmake)
endif()

# Everything the programs link outside the system is static: installed
# programs need no run path (and the linked files have no entry to rewrite).
function(nimbrel_installed_without_rpath)
    foreach(program nimbrel nimbrel-notify nimbrel-reader)
        if(TARGET ${program})
            set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nimbrel_installed_without_rpath)
