# Installs into a scratch prefix and checks the layout and the entries.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/nimbrel bin/nimbrel-notify bin/nimbrel-reader
        share/applications/org.nimbrel.Nimbrel.desktop
        share/dbus-1/services/org.nimbrel.Nimbrel.service
        share/icons/hicolor/scalable/apps/org.nimbrel.Nimbrel.svg)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
# The desktop entry's name is the bus name the service file offers.
file(READ ${PREFIX}/share/dbus-1/services/org.nimbrel.Nimbrel.service service)
if(NOT service MATCHES "Name=org.nimbrel.Nimbrel\n" OR NOT service MATCHES "Exec=/[^\n]*/bin/nimbrel --gapplication-service")
    message(FATAL_ERROR "unexpected service file:\n${service}")
endif()
file(READ ${PREFIX}/share/applications/org.nimbrel.Nimbrel.desktop entry)
if(NOT entry MATCHES "DBusActivatable=true" OR NOT entry MATCHES "Icon=org.nimbrel.Nimbrel\n")
    message(FATAL_ERROR "unexpected desktop entry:\n${entry}")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/org.nimbrel.Nimbrel.desktop
                    RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT valid EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate: ${said}")
    endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
