#pragma once
// The layout of the hexagons and of their offset coordinates.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class HexGridType : int {
    FlatTopOddOffset = 0,     // flat top; odd columns shifted half a cell toward growing y
    FlatTopEvenOffset = 1,    // flat top; odd columns shifted half a cell toward falling y
    VertexTopOddOffset = 2,   // vertex top; odd rows shifted half a cell toward growing x
    VertexTopEvenOffset = 3,  // vertex top; odd rows shifted half a cell toward falling x
};

inline const bool kHexGridTypeRegistered = engine::EnumRegistry::Register<HexGridType>(
    "Extensions.HexGridType", {{"FlatTopOddOffset", 0, "", {}},
                               {"FlatTopEvenOffset", 1, "", {}},
                               {"VertexTopOddOffset", 2, "", {}},
                               {"VertexTopEvenOffset", 3, "", {}}});

}  // namespace Extensions
