# The core must not see Qt. Run with -DSOURCE_DIR=... -DBUILD_DIR=... -DCORE_LINKS=<file>.
# 1. The twin probe without Qt builds with the core's settings.
# 2. The probe with a Qt include fails, and for that include alone.
# 3. The core target links no Qt library, directly or in what it passes on.

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target core_no_qt_probe
    RESULT_VARIABLE plain_result OUTPUT_VARIABLE plain_output ERROR_VARIABLE plain_output)
if(NOT plain_result EQUAL 0)
    message(FATAL_ERROR "the probe without Qt does not build with the core's settings:\n${plain_output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target core_qt_probe
    RESULT_VARIABLE qt_result OUTPUT_VARIABLE qt_output ERROR_VARIABLE qt_output)
if(qt_result EQUAL 0)
    message(FATAL_ERROR "a Qt include builds with the core's settings")
endif()
# g++ says "QString: No such file or directory", clang "'QString' file not found".
if(NOT qt_output MATCHES "QString'?:? (No such file or directory|file not found)")
    message(FATAL_ERROR "the Qt probe failed for another reason than its include:\n${qt_output}")
endif()

file(READ ${CORE_LINKS} links)
# The project's own folders may be named anything; what else is there must not be Qt.
string(REPLACE "${SOURCE_DIR}" "<source>" links "${links}")
string(REPLACE "${BUILD_DIR}" "<build>" links "${links}")
if(links MATCHES "Qt|[/\\]qt[56]")
    message(FATAL_ERROR "the core links Qt: ${links}")
endif()
message(STATUS "the core refuses Qt; it links: ${links}")
