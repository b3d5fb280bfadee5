# The stand-in ad networks' settings file and environment variables.
rowfall_add_fuzz(fuzz_ads_sdk_settings LABEL advertising
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ads/ads_sdk_settings_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 69632)
