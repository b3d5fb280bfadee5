#pragma once
// An image that takes its picture by platform: this build runs the Android form.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

class PlatformDependentImageSprite : public engine::ComponentOf<PlatformDependentImageSprite> {
  public:
    // Settings.
    std::shared_ptr<const engine::Sprite> androidSprite;
    std::shared_ptr<const engine::Sprite> iosSprite;  // the other mobile platform's; unused here

    // The image on the same object gets androidSprite.
    void Awake() override;
};
