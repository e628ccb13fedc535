#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdLoader.h"

// What both native advert components do to ask for one advert: a loader for
// the unit that asks for native adverts, its two events wired to the
// handlers, and an empty request. Keep the loader; dropping it drops the answer.
std::shared_ptr<engine::AdLoader> RequestNative(
    const std::string& unitId, std::function<void(const std::shared_ptr<engine::NativeAd>&)> loaded,
    std::function<void(const std::string&)> failed);
