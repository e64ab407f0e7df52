/*
 * Appends the shaft, then derives both head corners from the shaft's angle and returns to the tip
 * to close the triangle.
 */
#include "Extensions/UIBezierPath+Arrow.h"

#include "UIKit/UIBezierPath.h"

#include <cmath>

namespace plexora {

void addArrow(UIKit::UIBezierPath& path, UIKit::CGPoint start, UIKit::CGPoint end,
              UIKit::CGFloat pointerLineLength, UIKit::CGFloat arrowAngle) {
    path.move(start);
    path.addLine(end);
    const UIKit::CGFloat dx = end.x - start.x, dy = end.y - start.y;
    // Without this return, 0 / 0 below would put NaN into the path.
    if (dx == 0 && dy == 0) return;
    // Length of a slanted side whose projection on the shaft is pointerLineLength: 10 at 60
    // degrees gives 20.
    const UIKit::CGFloat length = pointerLineLength / std::cos(arrowAngle);
    const UIKit::CGFloat theta = M_PI - (std::atan(dy / dx) + (dx < 0 ? M_PI : 0));
    path.addLine(
        {end.x + length * std::cos(theta + arrowAngle), end.y - length * std::sin(theta + arrowAngle)});
    path.addLine(
        {end.x + length * std::cos(theta - arrowAngle), end.y - length * std::sin(theta - arrowAngle)});
    path.addLine(end);
}

}  // namespace plexora
