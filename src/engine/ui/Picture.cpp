/*
 * Draws picture ids from one atomic counter, shared by new and renewed pictures.
 */
#include "engine/ui/Picture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Picture::Picture(int width, int height) : width_(width), height_(height), id_(nextId++) {}

void Picture::Renew() const {
  id_ = nextId++;
}

}  // namespace engine
