#pragma once

namespace borvale {

// Geometry of the arrow head, in slope-intercept form (y = slope * x + intercept), each step a
// single double operation in the order written.

// The line through (x1, y1) and (x2, y2): its slope and intercept, the distance between the two
// points, and the sense along x (+1 or -1) that leads from the first point to the second.
void lineThrough(double x1, double y1, double x2, double y2, double& slope, double& intercept,
                 double& length, double& direction);

// The point at `distance` along the line from the line's point in row y0, towards larger x for
// direction +1 and smaller x for -1.
void pointAlong(double y0, double slope, double intercept, double direction, double distance,
                double& x, double& y);

// The line through (x, y) at right angles to a line of `slope`.
void perpendicular(double x, double y, double slope, double& perpendicularSlope,
                   double& perpendicularIntercept);

}  // namespace borvale
