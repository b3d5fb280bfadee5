#pragma once
// A trail behind a moving object: the world positions the object passed through in the last
// `time` seconds of game time, drawn as a ribbon from the object (the head) to the oldest point
// (the tail), its width and colour running from the start values at the head to the end values
// at the tail.
#include <deque>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer final : public ComponentOf<TrailRenderer, Renderer> {
  public:
    struct Point {
        Vector3 position;
        double time = 0;  // game time it was recorded
    };

    RendererKind kind() const override { return RendererKind::Trail; }

    // How long a point stays, in seconds of game time.
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // A new point is recorded once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    // While false no new points are recorded; the old ones still age away.
    bool emitting = true;
    // The alpha also runs down to 0 at the tail, on top of the colours: a trail that fades out
    // whatever colours it is given.
    bool fade = false;

    // Recorded points, oldest first. The head (the object's current position) is not among
    // them; drawing adds it.
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Throws ArgumentOutOfRangeException outside [0, positionCount).
    Vector3 GetPosition(int index) const;
    // Forgets every point, so a teleported object draws no streak.
    void Clear() { points_.clear(); }
    void AddPosition(Vector3 position, double now);

    // Width and colour at t along the trail, 0 at the head and 1 at the tail.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // The frame's recording: drops points older than `time`, then records position if emitting
    // and it is far enough from the last point.
    void Record(Vector3 position, double now);

  private:
    std::deque<Point> points_;
};

}  // namespace engine
