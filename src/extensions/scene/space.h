#pragma once
// The space a transform operation works in: the world's, or the object's own (local values:
// local position, local rotation).
namespace Extensions {

enum class Space { World, Self };

}  // namespace Extensions
