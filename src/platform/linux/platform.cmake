# Linux implementations of the engine's platform interfaces (engine/platform/*.h): XDG folders,
# the URL opener (xdg-open), the machine id, /proc memory figures, vibration (no motor), the
# data folder's lock (flock).
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_dirs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_id.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder_lock.cpp
)
