# The offscreen component stage (tools/screens): test support for
# `./dev screens` and the tests of screens. It brings Qt Test, which the app
# itself never links.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_library(nimbrel_stage STATIC tools/screens/ComponentStage.cpp tools/screens/ComponentStage.h)
target_include_directories(nimbrel_stage PUBLIC tools/screens)
target_link_libraries(nimbrel_stage PUBLIC nimbrel_ui nimbrel_uiplugin Qt6::Test)

# `./dev screens`: renders the main window and the shared components to PNG,
# the tidy screens over a demo folder.
file(GLOB NIMBREL_SCREENS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/screens/Screens*.cpp)
qt_add_executable(nimbrel_screens ${NIMBREL_SCREENS_SOURCES}
    tools/screens/DemoFolder.cpp tools/screens/DemoFolder.h tools/screens/ScreenShots.h)
target_link_libraries(nimbrel_screens PRIVATE nimbrel_stage)

# Every QML file passes qmllint with no warning; the check runs with the tests.
if(NIMBREL_TESTS)
    enable_testing()
    add_test(NAME qmllint
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target nimbrel_ui_qmllint)
endif()
