// The line engine as the command line builds it: each loop inlined where it runs, masks of the
// machine's integers where they fit, and the stepping built for each of kSteppedCanvases, its
// periods constants; a canvas of any other size is stepped by the loop that reads its Geometry.
#pragma once

#include <cstddef>
#include <iterator>

#include "canvas/mono_map.h"
#include "draw/line_engine.h"
#include "draw/line_steps.h"

namespace borvale {
namespace {

constexpr bool kCompact = false;

template <bool kXMajor, std::size_t kIndex = 0>
StepRuns stepRunsOf(CanvasSize size) {
  if constexpr (kIndex < std::size(kSteppedCanvases)) {
    using C = Canvas<kSteppedCanvases[kIndex]>;
    if (size == kSteppedCanvases[kIndex])
      return {stepRunIn<C, kXMajor, 1>, stepRunIn<C, kXMajor, -1>};
    return stepRunsOf<kXMajor, kIndex + 1>(size);
  } else {
    return {stepRunIn<Geometry, kXMajor, 1>, stepRunIn<Geometry, kXMajor, -1>};
  }
}

}  // namespace
}  // namespace borvale
