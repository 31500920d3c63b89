# nimbrel-reader: the helper process that reads PDF text and runs text
# recognition, so that a hostile document can only crash or hang the helper.
# It sits next to the nimbrel executable, where the app looks for it.
add_executable(nimbrel-reader src/ReaderHelper/main.cpp)
target_link_libraries(nimbrel-reader PRIVATE nimbrel_core)
set_target_properties(nimbrel-reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(nimbrel nimbrel-reader)
include(GNUInstallDirs)
install(TARGETS nimbrel-reader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NIMBREL_TESTS)
    add_test(NAME app_without_reader_libraries
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:nimbrel> -P ${CMAKE_CURRENT_LIST_DIR}/../app-libraries-check.cmake)
endif()

# Test and benchmark programs are defined after this file is read: once they
# exist, make them build the helper first and tell them where it is.
function(nimbrel_reader_wire_programs)
    foreach(dir tests bench)
        if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
            continue()
        endif()
        get_property(added DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
        if(NOT "${CMAKE_SOURCE_DIR}/${dir}" IN_LIST added)
            continue()
        endif()
        get_property(programs DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(program IN LISTS programs)
            get_target_property(type ${program} TYPE)
            if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY")
                add_dependencies(${program} nimbrel-reader)
                target_compile_definitions(${program} PRIVATE
                    NIMBREL_READER_HELPER_PATH="$<TARGET_FILE:nimbrel-reader>")
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nimbrel_reader_wire_programs)

# The sanitized test build also has a helper built without the sanitizers, so
# that a test can hold a helper to the address-space limit the app ships with
# (a sanitized helper reserves terabytes of address space and can only be held
# by the sanitizer's polled resident-memory limit).
if(NIMBREL_TESTS AND NIMBREL_SANITIZE)
    add_executable(nimbrel-reader-plain src/ReaderHelper/main.cpp
        src/Platform/DocumentText.cpp src/Platform/PdfText.cpp src/Platform/PageRenderer.cpp
        src/Platform/TextRecognizer.cpp src/Platform/ReaderProcess.cpp src/Platform/ThreadPriority.cpp)
    target_include_directories(nimbrel-reader-plain PRIVATE src)
    target_link_libraries(nimbrel-reader-plain PRIVATE
        Qt6::Core Qt6::Gui PkgConfig::POPPLER PkgConfig::TESSERACT)
    foreach(property COMPILE_OPTIONS LINK_OPTIONS)
        get_target_property(options nimbrel-reader-plain ${property})
        list(FILTER options EXCLUDE REGEX "sanitize")
        set_target_properties(nimbrel-reader-plain PROPERTIES ${property} "${options}")
    endforeach()
    set_target_properties(nimbrel-reader-plain PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
