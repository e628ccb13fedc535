#pragma once
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// Copies a prepared picture one to one onto a 32-bit screen surface at (x, y),
// inside `clip` (nullptr: the whole screen). `blend` mixes an ARGB8888 picture
// by its alpha, four pixels at a time; otherwise its rows are copied as they are.
// SDL's own blitter does the same a pixel at a time, and this is most of a
// software frame.
void BlitPicture(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                 const SDL_Rect* clip, bool blend);

}  // namespace engine
