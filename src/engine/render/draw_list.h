#pragma once
// What a frame draws, in drawing order, ready for a backend: coloured triangles in target pixels
// (origin at the top-left corner, y down, as SDL_RenderGeometry and image files take them), plus
// the texts to lay out with a font. The 3D scene comes first, camera by camera in depth order and
// far to near within a camera; then the screen-space canvases.
//
// Both backends draw from this: the SDL backend with SDL_RenderGeometry and SDL_ttf (its GPU
// presenter) or the software rasteriser (its software presenter), the headless one with the
// software rasteriser.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace engine {

class Camera;
class World;

struct DrawVertex {
    Vector2 position;  // target pixels, origin top-left, y down
    Color color;
    // Where in the image's picture the vertex lies, (0, 0) its top-left and (1, 1) its
    // bottom-right corner (images only: a filled image maps only the part it shows).
    Vector2 uv;
};

enum class DrawKind { Clear, Mesh, Trail, Particles, Image, Text, Sprite };

struct DrawText {
    std::string text;  // UTF-8, lines split by '\n'
    std::string font;
    float fontSize = 14;  // pixels
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Rect box;  // target pixels, origin top-left
    Color color;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    std::vector<DrawVertex> triangles;  // three vertices per triangle
    std::string objectName;
    std::int64_t instanceId = 0;
    std::string sprite;  // images: the picture's name ("" for a plain rectangle)
    DrawText text;       // texts only
    // Where its buffers go back to in its list's spare storage.
    std::size_t slot = 0;
};

struct DrawStats {
    int meshRenderers = 0;
    int trails = 0;
    int particleSystems = 0;
    int particles = 0;
    int images = 0;
    int texts = 0;
};

// A command of the 3D scene waiting for the painter's sort: far to near, then by sorting order,
// then as found.
struct DrawPending {
    float depth;
    int order;
    std::size_t sequence;
    DrawCommand command;
};

struct DrawList {
    int width = 0;
    int height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    DrawStats stats;
    // The texts drawn, in drawing order.
    std::vector<std::string> texts() const;

    // Storage kept from one frame to the next when a list is built again in place: emptied
    // commands with their buffers, and the 3D scene's commands being sorted.
    std::vector<DrawCommand> spare;
    std::vector<DrawPending> pending;
    // An empty command to fill, with the buffers of a spare one when there is one; a command
    // taken and not drawn goes back with GiveBack.
    DrawCommand TakeCommand();
    void GiveBack(DrawCommand&& c);
    // Empties the list for the next frame; its commands' buffers become spare.
    void Reset();

  private:
    std::size_t taken_ = 0;
};

// The whole frame of a world for a target of width x height pixels, laid out as on a screen of
// that size.
DrawList BuildDrawList(World& world, int width, int height);
// The frame on the world's screen.
DrawList BuildDrawList(World& world);
// The same frame built into `into`, reusing its storage: a steady frame allocates nothing.
void BuildDrawList(World& world, int width, int height, DrawList& into);
// Whether two lists draw the same picture: the same size, clear colour and commands (kinds,
// vertices, sprites and texts) in the same order. Names and counts are not compared.
bool SameDrawing(const DrawList& a, const DrawList& b);
// Whether two commands draw the same: kind, vertices, sprite and text.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);
// The same list for a target factor times larger (a screenshot above the screen's resolution).
DrawList ScaleDrawList(const DrawList& list, int factor);
// The 3D scene as one camera sees it, appended to list.
void AppendCameraView(World& world, const Camera& camera, DrawList& list);
// The canvases, appended to list.
void AppendCanvases(World& world, DrawList& list);

}  // namespace engine
