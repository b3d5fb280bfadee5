# Browser implementations of the engine's platform interfaces (engine/platform/*.h): the saves
# folder /data (IndexedDB, mounted by the page), window.open for URLs, navigator.vibrate, the
# wasm memory's size, screenshots offered as downloads, the frame loop the browser drives, and
# a data folder lock left to the page (one tab of the game at a time).
# The device identifier is the Linux one: with no machine-id file it is the random identifier
# kept in the data folder.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../linux/device_id.cpp
)
