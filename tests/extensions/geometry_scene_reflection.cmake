# Geometry, scene shortcuts, inspector lists and annotations, reflection utilities, complex numbers.
rowfall_add_test(extensions_geometry_scene_reflection_tests LABEL extensions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/geometry/geometry_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/numbers/complex_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reflection/enum_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reflection/delegate_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reflection/object_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reflection/annotations_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/collections/inspector_list_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/transform_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/rect_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/rect_transform_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/ui_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/sprite_texture_camera_test.cpp
  LIBS extensions)
