# The interface's part of the game scene.
target_sources(rowfall_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interface_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interface_animations.cpp
)
