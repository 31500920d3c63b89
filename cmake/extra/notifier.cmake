# nimbrel-notify: the small program a reminder's systemd timer runs. It sits
# next to the nimbrel executable, where the app points its timers.
add_executable(nimbrel-notify src/Notifier/main.cpp)
target_link_libraries(nimbrel-notify PRIVATE nimbrel_core)
set_target_properties(nimbrel-notify PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(nimbrel nimbrel-notify)
include(GNUInstallDirs)
install(TARGETS nimbrel-notify RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The notifier test runs the real program against a mock notification server.
function(nimbrel_notifier_wire_tests)
    if(TARGET ReminderNotifierTest)
        add_dependencies(ReminderNotifierTest nimbrel-notify)
        target_compile_definitions(ReminderNotifierTest PRIVATE NIMBREL_NOTIFIER_PATH="$<TARGET_FILE:nimbrel-notify>")
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nimbrel_notifier_wire_tests)
