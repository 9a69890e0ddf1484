// The line engine as the web module builds it, held to its size budget: one kind of mask (the
// WideMask), one copy of each loop, and one stepping loop for every canvas, which reads its
// Geometry.
#pragma once

#include "canvas/mono_map.h"
#include "draw/line_steps.h"

namespace borvale {
namespace {

constexpr bool kCompact = true;

template <bool kXMajor>
StepRuns stepRunsOf(CanvasSize) {
  return {stepRunIn<Geometry, kXMajor, 1>, stepRunIn<Geometry, kXMajor, -1>};
}

}  // namespace
}  // namespace borvale
