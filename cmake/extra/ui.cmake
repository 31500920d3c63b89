# `./dev screens`: renders the main window and the shared components to PNG.
qt_add_executable(nimbrel_screens src/App/ScreensMain.cpp src/App/ScreensTidy.cpp)
target_link_libraries(nimbrel_screens PRIVATE nimbrel_ui nimbrel_uiplugin)

# Every QML file passes qmllint with no warning; the check runs with the tests.
if(NIMBREL_TESTS)
    enable_testing()
    add_test(NAME qmllint
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target nimbrel_ui_qmllint)
endif()
