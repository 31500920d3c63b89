# `cmake --install`: the app and its helpers, the desktop entry, the icon and
# the D-Bus service file that lets the desktop (and a clicked reminder) start
# the app by its bus name.
include(GNUInstallDirs)

install(TARGETS nimbrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Both entries start the installed program by its full path, and the prefix
# is only known for sure at install time (`cmake --install --prefix` changes
# it): they are filled in then, straight into their place.
function(nimbrel_install_entry name folder)
    install(CODE "
        get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
        set(NIMBREL_INSTALLED_APP \"\${prefix}/${CMAKE_INSTALL_BINDIR}/nimbrel\")
        set(target \"\${prefix}/${folder}/${name}\")
        message(STATUS \"Installing: \$ENV{DESTDIR}\${target}\")
        configure_file(\"${CMAKE_SOURCE_DIR}/dist/${name}.in\" \"\$ENV{DESTDIR}\${target}\" @ONLY)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${target}\")
    ")
endfunction()
nimbrel_install_entry(org.nimbrel.Nimbrel.desktop ${CMAKE_INSTALL_DATADIR}/applications)
nimbrel_install_entry(org.nimbrel.Nimbrel.service ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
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
