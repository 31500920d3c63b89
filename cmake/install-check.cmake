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
# The desktop entry's name is the bus name the service file offers, and both
# start the program installed under this prefix, not under the default one.
file(READ ${PREFIX}/share/dbus-1/services/org.nimbrel.Nimbrel.service service)
string(FIND "${service}" "\nExec=${PREFIX}/bin/nimbrel --gapplication-service\n" exec)
if(NOT service MATCHES "Name=org.nimbrel.Nimbrel\n" OR exec EQUAL -1)
    message(FATAL_ERROR "unexpected service file:\n${service}")
endif()
file(READ ${PREFIX}/share/applications/org.nimbrel.Nimbrel.desktop entry)
string(FIND "${entry}" "\nExec=${PREFIX}/bin/nimbrel\n" exec)
if(NOT entry MATCHES "DBusActivatable=true" OR NOT entry MATCHES "Icon=org.nimbrel.Nimbrel\n" OR exec EQUAL -1)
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
# D-Bus activation from this prefix, on a private session bus that knows only
# its services folder: the bus must start the installed program itself.
find_program(DBUS_RUN_SESSION dbus-run-session)
if(NOT DBUS_RUN_SESSION)
    message(FATAL_ERROR "dbus-run-session is not installed")
endif()
set(session ${PREFIX}.session)
file(REMOVE_RECURSE ${session})
file(MAKE_DIRECTORY ${session}/home ${session}/data ${session}/config ${session}/cache ${session}/state ${session}/runtime)
file(CHMOD ${session}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${session}/bus.conf "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"
 \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <servicedir>${PREFIX}/share/dbus-1/services</servicedir>
  <policy context=\"default\">
    <allow send_destination=\"*\" eavesdrop=\"true\"/>
    <allow eavesdrop=\"true\"/>
    <allow own=\"*\"/>
  </policy>
  <limit name=\"service_start_timeout\">120000</limit>
</busconfig>
")
# The started app gets the bus's environment: a private home and no display.
set(ENV{HOME} ${session}/home)
set(ENV{XDG_DATA_HOME} ${session}/data)
set(ENV{XDG_CONFIG_HOME} ${session}/config)
set(ENV{XDG_CACHE_HOME} ${session}/cache)
set(ENV{XDG_STATE_HOME} ${session}/state)
set(ENV{XDG_RUNTIME_DIR} ${session}/runtime)
set(ENV{QT_QPA_PLATFORM} offscreen)
# A sanitizer build keeps its engines in a shared library in the build folder.
set(ENV{LD_LIBRARY_PATH} ${BUILD_DIR})
# Started by name, the program that owns the name is asked for its path, then ended.
file(WRITE ${session}/activate.sh [=[
dbus-send --session --print-reply --reply-timeout=120000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.StartServiceByName string:org.nimbrel.Nimbrel uint32:0 >/dev/null || exit 1
pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.nimbrel.Nimbrel | awk '/uint32/ { print $2 }')
[ -n "$pid" ] || exit 2
readlink "/proc/$pid/exe"
kill "$pid"
]=])
execute_process(COMMAND ${DBUS_RUN_SESSION} --config-file=${session}/bus.conf -- sh ${session}/activate.sh
                RESULT_VARIABLE activated OUTPUT_VARIABLE started ERROR_VARIABLE said
                OUTPUT_STRIP_TRAILING_WHITESPACE TIMEOUT 300)
if(NOT activated EQUAL 0 OR NOT started STREQUAL "${PREFIX}/bin/nimbrel")
    message(FATAL_ERROR "D-Bus activation from ${PREFIX} failed (${activated}): started \"${started}\"\n${said}")
endif()
file(REMOVE_RECURSE ${PREFIX} ${session})
