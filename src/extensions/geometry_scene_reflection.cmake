# Sources of the geometry, scene-shortcut, inspector-list, reflection and complex-number groups.
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/geometry/polar_vector2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometry/spherical_vector3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometry/vector_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/transform_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/rect_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/rect_transform_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/canvas_group_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/ui_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/material_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/sprite_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/texture_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/camera_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/field_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/type_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/delegate_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/object_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/enum_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reflection/enum_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/complex.cpp
)
