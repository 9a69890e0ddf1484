#pragma once

namespace borvale {

// The circle's 22 vertex directions: cos a and sin a at the angles a = 0, 0.3, 0.6, ... that
// the running double sum a = a + 0.3 reaches while a < 6.4 (the last is 6.299999999999998).
// They are the double-precision values of the C library's cos and sin at those angles, written
// out so that a run needs no maths library; a test compares them with std::cos and std::sin.
struct Direction {
  double cos;
  double sin;
};

inline constexpr double kAngleStep = 0.3;  // radians between the vertices
inline constexpr double kAngleEnd = 6.4;   // the last vertex lies just past a full turn

inline constexpr Direction kCircleDirections[] = {
    {0x1p+0, 0x0p+0},                                // 0: a = 0
    {0x1.e921dd42f09bap-1, 0x1.2e9cd95baba33p-2},    // 1: a = 0.29999999999999999
    {0x1.a69263c485b15p-1, 0x1.2118d17a54159p-1},    // 2: a = 0.59999999999999998
    {0x1.3e43a9692e21dp-1, 0x1.91103985da84p-1},     // 3: a = 0.89999999999999991
    {0x1.730de943b79d4p-2, 0x1.dd343a21a55c4p-1},    // 4: a = 1.2
    {0x1.21bd54fc5f9a7p-4, 0x1.feb7a9b2c6d8bp-1},    // 5: a = 1.5
    {-0x1.d14f54f250e7ap-3, 0x1.f29c281bd15fp-1},    // 6: a = 1.8
    {-0x1.027b304989ecap-1, 0x1.b9f693feb72fbp-1},   // 7: a = 2.1000000000000001
    {-0x1.798bab490d185p-1, 0x1.59d64f5c3d19bp-1},   // 8: a = 2.3999999999999999
    {-0x1.cee28b36603a4p-1, 0x1.b5a312424a713p-2},   // 9: a = 2.6999999999999997
    {-0x1.fae04be85e5d2p-1, 0x1.210386db6d56bp-3},   // 10: a = 2.9999999999999996
    {-0x1.f996f2ca70bb7p-1, -0x1.43102cab70c77p-3},  // 11: a = 3.2999999999999994
    {-0x1.cb23eb4d22c5cp-1, -0x1.c524143f0d1e3p-2},  // 12: a = 3.5999999999999992
    {-0x1.73ad66234c8efp-1, -0x1.6022e2d1fb3c5p-1},  // 13: a = 3.899999999999999
    {-0x1.f606eec8ac72bp-2, -0x1.be3f2dfd012d4p-1},  // 14: a = 4.1999999999999993
    {-0x1.afb5b54583d8ap-3, -0x1.f47ed3dc7407fp-1},  // 15: a = 4.4999999999999991
    {0x1.66655584e4p-4, -0x1.fe0949a0c3e01p-1},      // 16: a = 4.7999999999999989
    {0x1.830c98ee45c8dp-2, -0x1.da0461cd822bfp-1},   // 17: a = 5.0999999999999988
    {0x1.44f676f25b07fp-1, -0x1.8ba7c9732057ap-1},   // 18: a = 5.3999999999999986
    {0x1.ab5f7960dfe21p-1, -0x1.19f37497ac7aep-1},   // 19: a = 5.6999999999999984
    {0x1.eb9b7097822f1p-1, -0x1.1e1f18ab0a2dfp-2},   // 20: a = 5.9999999999999982
    {0x1.ffed789fc7a42p-1, 0x1.137a9c2cb3c7ep-6},    // 21: a = 6.299999999999998
};

// The number of angles the running sum reaches, worked out as the circle's loop works it out.
constexpr int angleCount() {
  int count = 0;
  for (double a = 0.0; a < kAngleEnd; a = a + kAngleStep) ++count;
  return count;
}
static_assert(angleCount() == sizeof kCircleDirections / sizeof kCircleDirections[0]);

}  // namespace borvale
