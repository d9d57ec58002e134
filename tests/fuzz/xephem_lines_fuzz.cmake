include(${CMAKE_CURRENT_LIST_DIR}/reader_stop.cmake)
