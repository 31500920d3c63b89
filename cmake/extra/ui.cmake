# The offscreen component stage: test support for `./dev screens` and the
# tests of screens. It brings Qt Test, which the app itself never links.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_library(nimbrel_stage STATIC src/App/ComponentStage.cpp src/App/ComponentStage.h)
target_link_libraries(nimbrel_stage PUBLIC nimbrel_ui nimbrel_uiplugin Qt6::Test)

# `./dev screens`: renders the main window and the shared components to PNG.
file(GLOB NIMBREL_SCREENS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/App/Screens*.cpp)
qt_add_executable(nimbrel_screens ${NIMBREL_SCREENS_SOURCES})
target_link_libraries(nimbrel_screens PRIVATE nimbrel_stage)

# Every QML file passes qmllint with no warning; the check runs with the tests.
if(NIMBREL_TESTS)
    enable_testing()
    add_test(NAME qmllint
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target nimbrel_ui_qmllint)
endif()
