/*
 * Gives the image on its own object the Android picture on creation.
 */
#include "interface/platform_dependent_image_sprite.h"

#include "engine/ui/image.h"

void PlatformDependentImageSprite::Awake() {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = androidSprite;
}
