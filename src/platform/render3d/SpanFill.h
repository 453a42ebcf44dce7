#pragma once

#include <SDL_stdinc.h>

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

// Fills flat-coloured triangles (each triangle's first vertex gives its colour) straight into a
// 32-bit surface, span by span: SDL's software filler tests every pixel of each triangle's
// bounding box, several times the pixels a scene's triangles cover. Corners snap to whole pixels
// as in SDL's filler and pixel centres are sampled with the top-left rule, so triangles sharing
// an edge neither overlap nor leave a gap. No
// blending: for opaque triangles only. Clipped to the surface (the scene is drawn unclipped).
void FillTriangles(SDL_Surface* target, const SDL_Vertex* vertices, int count);

// Every pixel of a 32-bit surface set to one opaque colour, as SDL_RenderClear sets it (SDL's
// software clear fills pixel by pixel, several times slower than a plain fill).
void FillSurface(SDL_Surface* target, Uint8 r, Uint8 g, Uint8 b);

}  // namespace engine
