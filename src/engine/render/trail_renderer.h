#pragma once
// A trail behind a moving object: the world positions the object passed through in the last
// `time` seconds of game time, drawn as a ribbon from the object (the head) to the oldest point
// (the tail), its width and colour running from the start values at the head to the end values
// at the tail.
#include <cstddef>
#include <iterator>
#include <vector>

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

    // The recorded points, oldest first, in a ring that keeps its storage: a trail that records
    // and forgets points every frame makes no allocation once it has reached its length.
    class Points {
      public:
        class const_iterator {
          public:
            using iterator_category = std::bidirectional_iterator_tag;
            using value_type = Point;
            using difference_type = std::ptrdiff_t;
            using pointer = const Point*;
            using reference = const Point&;
            const_iterator() = default;
            const_iterator(const Points* ring, std::size_t i) : ring_(ring), i_(i) {}
            reference operator*() const { return (*ring_)[i_]; }
            pointer operator->() const { return &(*ring_)[i_]; }
            const_iterator& operator++() {
                ++i_;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator t = *this;
                ++i_;
                return t;
            }
            const_iterator& operator--() {
                --i_;
                return *this;
            }
            const_iterator operator--(int) {
                const_iterator t = *this;
                --i_;
                return t;
            }
            bool operator==(const const_iterator& o) const { return i_ == o.i_; }

          private:
            const Points* ring_ = nullptr;
            std::size_t i_ = 0;
        };
        using const_reverse_iterator = std::reverse_iterator<const_iterator>;

        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Point& operator[](std::size_t i) const {
            return slots_[(first_ + i) % slots_.size()];
        }
        const Point& front() const { return (*this)[0]; }
        const Point& back() const { return (*this)[size_ - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size_}; }
        const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
        const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
        void clear() {
            first_ = 0;
            size_ = 0;
        }
        void pop_front() {
            first_ = (first_ + 1) % slots_.size();
            --size_;
        }
        void push_back(const Point& p) {
            if (size_ == slots_.size()) Grow();
            slots_[(first_ + size_) % slots_.size()] = p;
            ++size_;
        }

      private:
        void Grow() {
            std::vector<Point> bigger(slots_.empty() ? 16 : slots_.size() * 2);
            for (std::size_t i = 0; i < size_; ++i) bigger[i] = (*this)[i];
            slots_.swap(bigger);
            first_ = 0;
        }
        std::vector<Point> slots_;
        std::size_t first_ = 0;
        std::size_t size_ = 0;
    };
    // Recorded points, oldest first. The head (the object's current position) is not among
    // them; drawing adds it.
    const Points& points() const { return points_; }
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
    Points points_;
};

}  // namespace engine
