# The star map's point transform and its reference lines and marks, as a
# library the program and its tests link.
add_library(stellkart_map STATIC ${CMAKE_CURRENT_LIST_DIR}/map_projection.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/furniture.cpp)
target_link_libraries(stellkart_map PUBLIC plot astro common)
