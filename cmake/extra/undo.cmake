# The child the kill test runs and kills with SIGKILL part-way through an apply or an undo.
if(NIMBREL_TESTS)
    add_executable(nimbrel-undo-kill-child ${CMAKE_CURRENT_LIST_DIR}/../../tests/KillChild/UndoKillChild.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../../tests/support/FaultyFileSystem.cpp)
    target_include_directories(nimbrel-undo-kill-child PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../tests/support)
    target_link_libraries(nimbrel-undo-kill-child PRIVATE nimbrel_core)
    set_target_properties(nimbrel-undo-kill-child PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

    # The test programs are made later (tests/ is added after this file); wire the dependency then.
    function(nimbrel_undo_kill_dependency)
        if(TARGET UndoKillTest)
            add_dependencies(UndoKillTest nimbrel-undo-kill-child)
        endif()
    endfunction()
    cmake_language(DEFER CALL nimbrel_undo_kill_dependency)
endif()
