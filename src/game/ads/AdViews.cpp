/*
 * Sets an image's sprite and matches its object's visibility to the picture.
 */
#include "game/ads/AdViews.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void AdViews::ShowPicture(engine::Image& image, const engine::AdPicture& picture) {
  image.sprite = picture.sprite;
  image.object().SetActive(!picture.empty());
}
