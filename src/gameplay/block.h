#pragma once
// One cell of a row. Three flags decide how the ball treats it: solid (a collider the ball lands
// on) or a hole (an invisible trigger volume), deadly, and safe (never turns deadly).
#include <memory>

#include "engine/core/world.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "gameplay/block_color.h"

class Block : public engine::ComponentOf<Block> {
  public:
    bool isDeadly = false;
    bool isSolid = true;
    bool isSafe = false;
    // Turned deadly by a bounce (not laid out deadly).
    bool bounced = false;
    BlockColor color = BlockColor::Black;
    // Settings.
    // The top face's point that decides a landing: a transform of its own when given, else
    // this point in the block's own space (no object to make for every block of a level).
    engine::Handle<engine::Transform> referencePoint;
    engine::Vector3 referenceOffset;
    engine::Handle<engine::Collider> coll;
    std::shared_ptr<engine::Material> colorMaterial;
    std::shared_ptr<engine::Material> blackMaterial;

    engine::Event<Block&> OnHitHard;

    bool IsDeadly() const { return isDeadly; }
    void SetIsDeadly(bool value) { isDeadly = value; }
    bool IsSolid() const { return isSolid; }
    // A solid block collides; a hole is a trigger.
    void SetIsSolid(bool value);
    bool IsSafe() const { return isSafe; }
    // Making a block safe also clears its deadliness.
    void SetIsSafe(bool value);
    BlockColor Color() const { return color; }
    void SetColor(BlockColor value);
    engine::Vector3 ReferencePointPosition() const;

    // Applies the look of the current flags.
    void UpdateColor();
    void HitHard();
    // The break-up: the "Hide" animation and a slide along the block's forward axis.
    void Destroy();
    // Slides sideways around the row's ring (gameplay/shaft_geometry.h).
    void Move(float horizontalSpeed);
    // The ring's part of a move: a block carried past the ring's edge in the direction of travel
    // steps back by the ring's width (its row slides the blocks as one and calls this for each).
    void WrapAround(float horizontalSpeed);

    void Awake() override;
    void OnCollisionExit(const engine::Collision& collision) override;

  private:
    engine::Routine DestroySequence(float totalTime);
};
