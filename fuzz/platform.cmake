# The engine's readers of outside files: the shared JSON reader, the preference file, the
# device-identifier files and the user-dirs file.
rowfall_add_fuzz(fuzz_json LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/json_fuzz.cpp
  LIBS engine
  MAX_LEN 1048576)
rowfall_add_fuzz(fuzz_prefs_file LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/prefs_file_fuzz.cpp
  LIBS engine
  MAX_LEN 1048576)
rowfall_add_fuzz(fuzz_device_id LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/device_id_fuzz.cpp
  LIBS engine)
rowfall_add_fuzz(fuzz_user_dirs LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/user_dirs_fuzz.cpp
  LIBS engine)
