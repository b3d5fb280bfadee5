# Sources of this utility group: target_sources(extensions PRIVATE ${CMAKE_CURRENT_LIST_DIR}/<folder>/<file>.cpp ...)
