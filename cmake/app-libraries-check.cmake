# Fails when the app itself needs the PDF or recognition libraries: documents
# are read by the reader helper, and loading those libraries (and the thirty
# behind them) only slows the app's start. Run with -DPROGRAM=<the app>.
execute_process(COMMAND readelf --dynamic ${PROGRAM} OUTPUT_VARIABLE needed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
if(NOT needed MATCHES "NEEDED")
    message(FATAL_ERROR "${PROGRAM} lists no libraries: not the dynamically linked app")
endif()
if(needed MATCHES "lib(tesseract|poppler|lept)[^]]*")
    message(FATAL_ERROR "${PROGRAM} needs ${CMAKE_MATCH_0}")
endif()
