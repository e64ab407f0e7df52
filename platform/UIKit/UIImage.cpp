#include "UIKit/UIImage.h"

#include "UIKit/AssetCatalog.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/SystemSymbols.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIFont.h"

#include "Foundation/Data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace UIKit {

namespace {

// The line icons of the catalogue, drawn in a 0-1 square over the picture:
// bars, menus and rows show these where the artwork would be. False for a
// name it does not know. A picture that is another mirrored or turned upside
// down is drawn as that one over a flipped square.
bool drawLineIcon(const std::string& drawing, CGContext& context, CGSize size, bool mirrored = false,
                  bool upsideDown = false) {
    if (drawing == "redo") return drawLineIcon("undo", context, size, true, false);
    if (drawing == "descending") return drawLineIcon("ascending", context, size, false, true);
    const CGFloat side = std::min(size.width, size.height);
    const CGFloat left = (size.width - side) / 2, top = (size.height - side) / 2;
    auto at = [&](CGFloat u, CGFloat v) {
        return CGPoint{left + side * (mirrored ? 1 - u : u), top + side * (upsideDown ? 1 - v : v)};
    };
    auto box = [&](CGFloat u, CGFloat v, CGFloat w, CGFloat h) {
        return CGRect(left + side * (mirrored ? 1 - u - w : u), top + side * (upsideDown ? 1 - v - h : v),
                      side * w, side * h);
    };
    auto polyline = [&](std::initializer_list<std::pair<CGFloat, CGFloat>> points, bool closed = false) {
        UIBezierPath path;
        bool first = true;
        for (const auto& [u, v] : points) {
            if (first) path.move(at(u, v));
            else path.addLine(at(u, v));
            first = false;
        }
        if (closed) path.close();
        context.strokePath(path);
    };
    auto dot = [&](CGFloat u, CGFloat v) { context.fillEllipse(box(u - 0.08, v - 0.08, 0.16, 0.16)); };
    // A filled triangle pointing to the trailing side: top (u, v), tip (tip, mid), height h.
    auto play = [&](CGFloat u, CGFloat v, CGFloat tip, CGFloat h) {
        UIBezierPath triangle;
        triangle.move(at(u, v));
        triangle.addLine(at(tip, v + h / 2));
        triangle.addLine(at(u, v + h));
        triangle.close();
        context.fillPath(triangle);
    };
    // An arrowhead at (u, v) pointing along (du, dv), its barbs at right angles.
    auto head = [&](CGFloat u, CGFloat v, CGFloat du, CGFloat dv, CGFloat length = 0.14) {
        const CGFloat norm = std::hypot(du, dv);
        du *= length / norm;
        dv *= length / norm;
        polyline({{u - du - dv, v - dv + du}, {u, v}, {u - du + dv, v - dv - du}});
    };
    // An arc through the flipped square, angles clockwise from the trailing side.
    auto arcLine = [&](CGFloat u, CGFloat v, CGFloat radius, CGFloat from, CGFloat to) {
        UIBezierPath path;
        constexpr int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const CGFloat angle = from + (to - from) * i / steps;
            const CGPoint point = at(u + radius * std::cos(angle), v + radius * std::sin(angle));
            if (i == 0)
                path.move(point);
            else
                path.addLine(point);
        }
        context.strokePath(path);
    };
    // An arc ending in an arrowhead: a turning arrow.
    auto arcArrow = [&](CGFloat u, CGFloat v, CGFloat radius, CGFloat from, CGFloat to,
                        CGFloat length = 0.14) {
        arcLine(u, v, radius, from, to);
        const CGFloat turn = to > from ? 1 : -1;
        head(u + radius * std::cos(to), v + radius * std::sin(to), -std::sin(to) * turn, std::cos(to) * turn,
             length);
    };
    // The four corners of a camera's finder.
    auto corners = [&](CGFloat inset, CGFloat length) {
        const CGFloat far = 1 - inset;
        polyline({{inset, inset + length}, {inset, inset}, {inset + length, inset}});
        polyline({{far - length, inset}, {far, inset}, {far, inset + length}});
        polyline({{far, far - length}, {far, far}, {far - length, far}});
        polyline({{inset + length, far}, {inset, far}, {inset, far - length}});
    };
    // A sheet with its top corner folded down.
    auto sheet = [&] {
        polyline({{0.26, 0.16}, {0.58, 0.16}, {0.76, 0.34}, {0.76, 0.84}, {0.26, 0.84}}, true);
    };
    context.setLineWidth(side / 12);
    context.setLineCap(CGLineCap::round);
    context.setLineJoin(CGLineJoin::round);
    if (drawing == "dots") {
        for (CGFloat u : {0.22, 0.5, 0.78}) dot(u, 0.5);
    } else if (drawing == "vdots") {
        for (CGFloat v : {0.22, 0.5, 0.78}) dot(0.5, v);
    } else if (drawing == "magnifier") {
        context.strokeEllipse(box(0.2, 0.2, 0.44, 0.44));
        polyline({{0.58, 0.58}, {0.8, 0.8}});
    } else if (drawing == "funnel") {
        polyline({{0.18, 0.24}, {0.82, 0.24}, {0.57, 0.52}, {0.57, 0.8}, {0.43, 0.72}, {0.43, 0.52}}, true);
    } else if (drawing == "group") {
        // A heading row with two rows hanging under it.
        polyline({{0.18, 0.26}, {0.82, 0.26}});
        polyline({{0.26, 0.26}, {0.26, 0.72}, {0.4, 0.72}});
        polyline({{0.26, 0.5}, {0.4, 0.5}});
        polyline({{0.5, 0.5}, {0.82, 0.5}});
        polyline({{0.5, 0.72}, {0.82, 0.72}});
    } else if (drawing == "sort") {
        polyline({{0.35, 0.78}, {0.35, 0.22}});
        polyline({{0.22, 0.35}, {0.35, 0.22}, {0.48, 0.35}});
        polyline({{0.65, 0.22}, {0.65, 0.78}});
        polyline({{0.52, 0.65}, {0.65, 0.78}, {0.78, 0.65}});
    } else if (drawing == "lines") {
        for (CGFloat v : {0.28, 0.5, 0.72}) polyline({{0.2, v}, {0.8, v}});
    } else if (drawing == "clock") {
        context.strokeEllipse(box(0.16, 0.16, 0.68, 0.68));
        polyline({{0.5, 0.3}, {0.5, 0.5}, {0.64, 0.6}});
    } else if (drawing == "chevron") {
        polyline({{0.4, 0.26}, {0.62, 0.5}, {0.4, 0.74}});
    } else if (drawing == "chevronLeft") {
        polyline({{0.6, 0.26}, {0.38, 0.5}, {0.6, 0.74}});
    } else if (drawing == "cross") {
        polyline({{0.26, 0.26}, {0.74, 0.74}});
        polyline({{0.74, 0.26}, {0.26, 0.74}});
    } else if (drawing == "trash") {
        polyline({{0.2, 0.28}, {0.8, 0.28}});
        polyline({{0.4, 0.28}, {0.42, 0.18}, {0.58, 0.18}, {0.6, 0.28}});
        polyline({{0.28, 0.28}, {0.32, 0.82}, {0.68, 0.82}, {0.72, 0.28}});
    } else if (drawing == "chevronDown") {
        polyline({{0.28, 0.4}, {0.5, 0.62}, {0.72, 0.4}});
    } else if (drawing == "chevronUp") {
        polyline({{0.28, 0.6}, {0.5, 0.38}, {0.72, 0.6}});
    } else if (drawing == "calendar") {
        context.stroke(box(0.18, 0.26, 0.64, 0.56));
        polyline({{0.18, 0.42}, {0.82, 0.42}});
        polyline({{0.36, 0.18}, {0.36, 0.32}});
        polyline({{0.64, 0.18}, {0.64, 0.32}});
    } else if (drawing == "plus" || drawing == "minus") {
        if (drawing == "plus") polyline({{0.5, 0.22}, {0.5, 0.78}});
        polyline({{0.22, 0.5}, {0.78, 0.5}});
    } else if (drawing == "location") {
        // The arrow of "where am I", pointing up and right.
        polyline({{0.2, 0.48}, {0.8, 0.2}, {0.52, 0.8}, {0.46, 0.54}}, true);
    } else if (drawing == "layers") {
        // Two sheets of a map, one over the other.
        polyline({{0.5, 0.2}, {0.82, 0.38}, {0.5, 0.56}, {0.18, 0.38}}, true);
        polyline({{0.18, 0.58}, {0.5, 0.76}, {0.82, 0.58}});
    } else if (drawing == "square") {
        context.stroke(box(0.22, 0.22, 0.56, 0.56));
    } else if (drawing == "shapes") {
        // A square behind a circle: the shape tools.
        context.stroke(box(0.16, 0.16, 0.42, 0.42));
        context.strokeEllipse(box(0.4, 0.4, 0.44, 0.44));
    } else if (drawing == "line") {
        polyline({{0.22, 0.78}, {0.78, 0.22}});
    } else if (drawing == "arrow") {
        polyline({{0.22, 0.78}, {0.78, 0.22}});
        polyline({{0.46, 0.22}, {0.78, 0.22}, {0.78, 0.54}});
    } else if (drawing == "send") {
        // A paper dart flying to the trailing side.
        polyline({{0.16, 0.2}, {0.84, 0.5}, {0.16, 0.8}, {0.28, 0.5}}, true);
        polyline({{0.28, 0.5}, {0.56, 0.5}});
    } else if (drawing == "alignLeft" || drawing == "alignRight" || drawing == "alignCenter" ||
               drawing == "alignJustify") {
        // Four lines of text, long and short, set to one side.
        int row = 0;
        for (CGFloat v : {0.26, 0.42, 0.58, 0.74}) {
            const CGFloat length = drawing == "alignJustify" || row % 2 == 0 ? 0.6 : 0.38;
            const CGFloat start = drawing == "alignLeft"    ? 0.2
                                  : drawing == "alignRight" ? 0.8 - length
                                                            : 0.5 - length / 2;
            polyline({{start, v}, {start + length, v}});
            ++row;
        }
    } else if (drawing == "indentLeft" || drawing == "indentRight") {
        // Lines pushed aside by an arrowhead pointing the way the text moves.
        for (CGFloat v : {0.24, 0.76}) polyline({{0.2, v}, {0.8, v}});
        for (CGFloat v : {0.42, 0.58}) polyline({{0.48, v}, {0.8, v}});
        if (drawing == "indentRight") polyline({{0.2, 0.38}, {0.34, 0.5}, {0.2, 0.62}});
        else polyline({{0.34, 0.38}, {0.2, 0.5}, {0.34, 0.62}});
    } else if (drawing == "bulletList") {
        for (CGFloat v : {0.28, 0.5, 0.72}) {
            dot(0.24, v);
            polyline({{0.4, v}, {0.8, v}});
        }
    } else if (drawing == "camera" || drawing == "cameraSwitch") {
        // A camera body with its lens and the bump of the finder; switching
        // cameras turns two arrows round where the lens would be.
        context.stroke(box(0.14, 0.32, 0.72, 0.48));
        polyline({{0.36, 0.32}, {0.42, 0.22}, {0.58, 0.22}, {0.64, 0.32}});
        if (drawing == "camera") {
            context.strokeEllipse(box(0.38, 0.44, 0.24, 0.24));
        } else {
            arcArrow(0.5, 0.56, 0.14, M_PI * 1.1, M_PI * 1.9, 0.08);
            arcArrow(0.5, 0.56, 0.14, M_PI * 0.1, M_PI * 0.9, 0.08);
        }
    } else if (drawing == "pause") {
        polyline({{0.36, 0.22}, {0.36, 0.78}});
        polyline({{0.64, 0.22}, {0.64, 0.78}});
    } else if (drawing == "microphone") {
        // A capsule on a stand: recording sound.
        context.strokePath(UIBezierPath::roundedRect(box(0.38, 0.14, 0.24, 0.42), side * 0.12));
        UIBezierPath cradle;
        cradle.addArc(at(0.5, 0.44), side * 0.22, 0, M_PI, true);
        context.strokePath(cradle);
        polyline({{0.5, 0.66}, {0.5, 0.84}});
        polyline({{0.36, 0.84}, {0.64, 0.84}});
    } else if (drawing == "person") {
        // A head over shoulders: a contact.
        context.strokeEllipse(box(0.36, 0.16, 0.28, 0.28));
        UIBezierPath shoulders;
        shoulders.addArc(at(0.5, 0.84), side * 0.3, M_PI, 0, true);
        context.strokePath(shoulders);
    } else if (drawing == "reply") {
        // An arrow turning back to the leading side.
        polyline({{0.8, 0.8}, {0.8, 0.6}, {0.62, 0.42}, {0.22, 0.42}});
        polyline({{0.42, 0.22}, {0.22, 0.42}, {0.42, 0.62}});
    } else if (drawing == "lineTools") {
        // A plain line beside an arrow.
        polyline({{0.16, 0.84}, {0.5, 0.16}});
        polyline({{0.5, 0.84}, {0.84, 0.16}});
        polyline({{0.66, 0.2}, {0.84, 0.16}, {0.88, 0.34}});
    } else if (drawing == "thickness") {
        // Three strokes, thin to thick.
        const CGFloat widths[] = {side / 24, side / 12, side / 7};
        const CGFloat rows[] = {0.26, 0.5, 0.76};
        for (int i = 0; i < 3; ++i) {
            context.setLineWidth(widths[i]);
            polyline({{0.2, rows[i]}, {0.8, rows[i]}});
        }
    } else if (drawing == "letter") {
        // A capital T: the text tool.
        polyline({{0.24, 0.24}, {0.76, 0.24}});
        polyline({{0.5, 0.24}, {0.5, 0.8}});
        polyline({{0.4, 0.8}, {0.6, 0.8}});
    } else if (drawing == "pin" || drawing == "pinSolid" || drawing == "pinSelected") {
        // A map pin, its point at the bottom centre: the head's outline runs
        // over the top between the two tangents from the point. The marker's
        // backing is the pin filled, the selected marker filled around a hole.
        const CGFloat cx = 0.5, cy = 0.38, r = 0.26, tipY = 0.92;
        const CGFloat reach = std::asin(r / (tipY - cy));
        UIBezierPath outline;
        outline.move(at(cx, tipY));
        constexpr int steps = 32;
        for (int i = 0; i <= steps; ++i) {
            // From the right tangent point, up over the top, to the left one.
            const CGFloat angle = reach - (M_PI + 2 * reach) * i / steps;
            outline.addLine(at(cx + r * std::cos(angle), cy + r * std::sin(angle)));
        }
        outline.close();
        context.strokePath(outline);
        if (drawing == "pin") {
            context.fillEllipse(box(cx - 0.09, cy - 0.09, 0.18, 0.18));
        } else {
            if (drawing == "pinSelected") {
                outline.append(UIBezierPath::ovalIn(box(cx - 0.1, cy - 0.1, 0.2, 0.2)));
                outline.setUsesEvenOddFillRule(true);
            }
            context.fillPath(outline);
        }
    } else if (drawing == "target") {
        // The point a picker is aimed at: a ring around a dot.
        context.strokeEllipse(box(0.3, 0.3, 0.4, 0.4));
        context.fillEllipse(box(0.43, 0.43, 0.14, 0.14));
    } else if (drawing == "printer") {
        context.stroke(box(0.16, 0.4, 0.68, 0.3));
        polyline({{0.3, 0.4}, {0.3, 0.18}, {0.7, 0.18}, {0.7, 0.4}});
        polyline({{0.3, 0.6}, {0.3, 0.84}, {0.7, 0.84}, {0.7, 0.6}}, true);
    } else if (drawing == "circleCross") {
        // A clear or remove button: a cross in a ring.
        context.strokeEllipse(box(0.14, 0.14, 0.72, 0.72));
        polyline({{0.36, 0.36}, {0.64, 0.64}});
        polyline({{0.64, 0.36}, {0.36, 0.64}});
    } else if (drawing == "info") {
        // The tool-tip button: an "i" in a ring.
        context.strokeEllipse(box(0.14, 0.14, 0.72, 0.72));
        dot(0.5, 0.34);
        polyline({{0.5, 0.48}, {0.5, 0.68}});
    } else if (drawing == "spinner") {
        // Three quarters of a ring: a turning loader shows where it is.
        UIBezierPath arc;
        arc.addArc(at(0.5, 0.5), side * 0.32, 0, M_PI * 1.5, true);
        context.strokePath(arc);
    } else if (drawing == "picture") {
        // A framed landscape: where a picture will show.
        context.stroke(box(0.16, 0.22, 0.68, 0.56));
        polyline({{0.22, 0.7}, {0.42, 0.46}, {0.56, 0.6}, {0.66, 0.5}, {0.78, 0.7}});
        dot(0.66, 0.36);
    } else if (drawing == "house") {
        polyline({{0.16, 0.5}, {0.5, 0.18}, {0.84, 0.5}});
        polyline({{0.26, 0.42}, {0.26, 0.82}, {0.74, 0.82}, {0.74, 0.42}});
        polyline({{0.43, 0.82}, {0.43, 0.62}, {0.57, 0.62}, {0.57, 0.82}});
    } else if (drawing == "bell") {
        UIBezierPath dome;
        dome.move(at(0.26, 0.7));
        dome.addLine(at(0.3, 0.44));
        dome.addArc(at(0.5, 0.44), side * 0.2, M_PI, 0, true);
        dome.addLine(at(0.74, 0.7));
        context.strokePath(dome);
        polyline({{0.18, 0.7}, {0.82, 0.7}});
        polyline({{0.44, 0.82}, {0.56, 0.82}});
    } else if (drawing == "handle") {
        // The grip of a pane: one upright stroke.
        polyline({{0.5, 0.2}, {0.5, 0.8}});
    } else if (drawing == "bars") {
        // A bar chart: three bars on a base line.
        polyline({{0.16, 0.82}, {0.84, 0.82}});
        polyline({{0.3, 0.82}, {0.3, 0.5}});
        polyline({{0.5, 0.82}, {0.5, 0.24}});
        polyline({{0.7, 0.82}, {0.7, 0.4}});
    } else if (drawing == "grid") {
        context.stroke(box(0.18, 0.2, 0.64, 0.6));
        polyline({{0.18, 0.4}, {0.82, 0.4}});
        polyline({{0.18, 0.6}, {0.82, 0.6}});
        polyline({{0.4, 0.2}, {0.4, 0.8}});
    } else if (drawing == "columns") {
        // A board's columns of cards.
        context.stroke(box(0.16, 0.2, 0.18, 0.6));
        context.stroke(box(0.41, 0.2, 0.18, 0.42));
        context.stroke(box(0.66, 0.2, 0.18, 0.5));
    } else if (drawing == "page") {
        context.stroke(box(0.2, 0.16, 0.6, 0.68));
        polyline({{0.2, 0.34}, {0.8, 0.34}});
        polyline({{0.32, 0.5}, {0.68, 0.5}});
        polyline({{0.32, 0.64}, {0.58, 0.64}});
    } else if (drawing == "document") {
        sheet();
        polyline({{0.58, 0.16}, {0.58, 0.34}, {0.76, 0.34}});
    } else if (drawing == "pencil") {
        polyline({{0.2, 0.8}, {0.24, 0.64}, {0.66, 0.22}, {0.78, 0.34}, {0.36, 0.76}}, true);
        polyline({{0.58, 0.3}, {0.7, 0.42}});
    } else if (drawing == "copy") {
        // A sheet in front of another: the duplicate.
        context.stroke(box(0.34, 0.34, 0.46, 0.46));
        polyline({{0.22, 0.64}, {0.2, 0.2}, {0.64, 0.2}, {0.64, 0.26}});
    } else if (drawing == "share" || drawing == "download") {
        // An open box with an arrow leaving it upwards (export) or coming
        // down into it (keep for offline use).
        polyline({{0.36, 0.42}, {0.24, 0.42}, {0.24, 0.82}, {0.76, 0.82}, {0.76, 0.42}, {0.64, 0.42}});
        if (drawing == "share") {
            polyline({{0.5, 0.6}, {0.5, 0.16}});
            polyline({{0.36, 0.3}, {0.5, 0.16}, {0.64, 0.3}});
        } else {
            polyline({{0.5, 0.16}, {0.5, 0.62}});
            head(0.5, 0.62, 0, 1);
        }
    } else if (drawing == "bolt" || drawing == "boltOff") {
        polyline({{0.56, 0.14}, {0.26, 0.54}, {0.48, 0.54}, {0.42, 0.86}, {0.74, 0.44}, {0.52, 0.44}}, true);
        if (drawing == "boltOff") polyline({{0.18, 0.18}, {0.82, 0.82}});
    } else if (drawing == "link") {
        // Two chain links across each other.
        polyline({{0.44, 0.34}, {0.56, 0.22}, {0.66, 0.2}, {0.78, 0.32}, {0.78, 0.44}, {0.64, 0.58}});
        polyline({{0.56, 0.66}, {0.44, 0.78}, {0.34, 0.8}, {0.22, 0.68}, {0.22, 0.56}, {0.36, 0.42}});
        polyline({{0.4, 0.6}, {0.6, 0.4}});
    } else if (drawing == "eye") {
        polyline({{0.14, 0.5}, {0.3, 0.34}, {0.5, 0.28}, {0.7, 0.34}, {0.86, 0.5}, {0.7, 0.66}, {0.5, 0.72},
                  {0.3, 0.66}},
                 true);
        context.strokeEllipse(box(0.4, 0.4, 0.2, 0.2));
    } else if (drawing == "direction") {
        // A road sign turning right: a diamond with a bent arrow in it.
        polyline({{0.5, 0.12}, {0.88, 0.5}, {0.5, 0.88}, {0.12, 0.5}}, true);
        polyline({{0.4, 0.66}, {0.4, 0.48}, {0.6, 0.48}});
        polyline({{0.54, 0.4}, {0.62, 0.48}, {0.54, 0.56}});
    } else if (drawing == "tickCircle") {
        context.strokeEllipse(box(0.14, 0.14, 0.72, 0.72));
        polyline({{0.32, 0.52}, {0.45, 0.64}, {0.68, 0.38}});
    } else if (drawing == "cloudOff") {
        // A cloud struck through: no network.
        polyline({{0.3, 0.7}, {0.2, 0.64}, {0.18, 0.54}, {0.24, 0.46}, {0.32, 0.44}, {0.36, 0.34}, {0.46, 0.28},
                  {0.58, 0.3}, {0.64, 0.38}, {0.74, 0.4}, {0.82, 0.48}, {0.82, 0.6}, {0.74, 0.7}},
                 true);
        polyline({{0.2, 0.2}, {0.82, 0.84}});
    } else if (drawing == "play") {
        // A play button: a triangle pointing to the trailing side.
        play(0.3, 0.18, 0.82, 0.64);
    } else if (drawing == "note") {
        // A quaver: audio.
        polyline({{0.62, 0.7}, {0.62, 0.16}, {0.82, 0.3}});
        context.fillEllipse(box(0.3, 0.6, 0.32, 0.24));
    } else if (drawing == "zip") {
        // A folded sheet with a zip down its middle: an archive.
        sheet();
        for (CGFloat v : {0.26, 0.4, 0.54}) polyline({{0.44, v}, {0.52, v + 0.06}});
        context.stroke(box(0.42, 0.64, 0.12, 0.1));
    } else if (drawing == "filePlay") {
        // A folded sheet with a play triangle on it: a video file.
        sheet();
        play(0.42, 0.44, 0.62, 0.28);
    } else if (drawing == "fileNote") {
        // A folded sheet with a quaver on it: an audio file.
        sheet();
        polyline({{0.56, 0.68}, {0.56, 0.42}, {0.66, 0.48}});
        context.fillEllipse(box(0.4, 0.62, 0.16, 0.12));
    } else if (drawing == "fileAlert") {
        // A sheet with a warning mark on it: the error log.
        sheet();
        polyline({{0.51, 0.38}, {0.51, 0.56}});
        dot(0.51, 0.7);
    } else if (drawing == "ascending") {
        // An arrow up: smallest first. Turned over it is the descending one.
        polyline({{0.5, 0.82}, {0.5, 0.18}});
        head(0.5, 0.18, 0, -1, 0.2);
    } else if (drawing == "sync") {
        // Two arrows chasing each other round a ring.
        arcArrow(0.5, 0.5, 0.3, M_PI * 1.05, M_PI * 1.85);
        arcArrow(0.5, 0.5, 0.3, M_PI * 0.05, M_PI * 0.85);
    } else if (drawing == "undo") {
        // An arrow going back to the leading side over a bend: undo, and
        // mirrored redo.
        polyline({{0.4, 0.8}, {0.56, 0.8}});
        arcLine(0.56, 0.6, 0.2, M_PI * 0.5, -M_PI * 0.5);
        polyline({{0.56, 0.4}, {0.22, 0.4}});
        head(0.22, 0.4, -1, 0);
    } else if (drawing == "cluster") {
        // Several records at one place: a ring round three dots.
        context.strokeEllipse(box(0.12, 0.12, 0.76, 0.76));
        for (CGFloat u : {0.31, 0.5, 0.69}) dot(u, 0.5);
    } else if (drawing == "people") {
        // One person in front of another: a group.
        context.strokeEllipse(box(0.2, 0.18, 0.22, 0.22));
        arcLine(0.31, 0.7, 0.22, M_PI, M_PI * 1.42);
        context.strokeEllipse(box(0.46, 0.26, 0.24, 0.24));
        arcLine(0.58, 0.86, 0.26, M_PI, M_PI * 2);
    } else if (drawing == "envelope") {
        context.stroke(box(0.14, 0.26, 0.72, 0.5));
        polyline({{0.14, 0.26}, {0.5, 0.54}, {0.86, 0.26}});
    } else if (drawing == "waves") {
        // A point sending waves out to the trailing side: a contactless tag.
        dot(0.26, 0.5);
        for (CGFloat radius : {0.2, 0.36, 0.52}) arcLine(0.26, 0.5, radius, -M_PI / 4, M_PI / 4);
    } else if (drawing == "scanLine") {
        // The line a scanner sweeps over what it reads, inside the finder.
        corners(0.14, 0.18);
        polyline({{0.22, 0.5}, {0.78, 0.5}});
    } else if (drawing == "viewfinder") {
        // Where the camera is aimed: the finder's corners round a dot.
        corners(0.14, 0.2);
        dot(0.5, 0.5);
    } else if (drawing == "cardScan") {
        // A card with its stripe inside the finder.
        corners(0.1, 0.16);
        context.strokePath(UIBezierPath::roundedRect(box(0.26, 0.32, 0.48, 0.36), side * 0.05));
        polyline({{0.26, 0.44}, {0.74, 0.44}});
    } else if (drawing == "keyboard") {
        context.stroke(box(0.12, 0.24, 0.76, 0.52));
        for (CGFloat v : {0.38, 0.5})
            for (CGFloat u : {0.26, 0.38, 0.5, 0.62, 0.74})
                context.fillEllipse(box(u - 0.035, v - 0.035, 0.07, 0.07));
        polyline({{0.34, 0.64}, {0.66, 0.64}});
    } else if (drawing == "question") {
        // The help button: a question mark in a ring.
        context.strokeEllipse(box(0.14, 0.14, 0.72, 0.72));
        arcLine(0.5, 0.4, 0.12, M_PI, M_PI * 2.3);
        polyline({{0.5 + 0.12 * std::cos(M_PI * 0.3), 0.4 + 0.12 * std::sin(M_PI * 0.3)},
                  {0.5, 0.56},
                  {0.5, 0.6}});
        dot(0.5, 0.72);
    } else if (drawing == "expand" || drawing == "collapse") {
        // Two arrows along a diagonal, out to the corners or in from them.
        const bool out = drawing == "expand";
        polyline({{0.58, 0.42}, {0.82, 0.18}});
        polyline({{0.42, 0.58}, {0.18, 0.82}});
        if (out) {
            head(0.82, 0.18, 1, -1, 0.2);
            head(0.18, 0.82, -1, 1, 0.2);
        } else {
            head(0.58, 0.42, -1, 1, 0.2);
            head(0.42, 0.58, 1, -1, 0.2);
        }
    } else if (drawing == "cube") {
        // A box seen from a corner: something placed in the room.
        polyline({{0.5, 0.14}, {0.82, 0.32}, {0.82, 0.68}, {0.5, 0.86}, {0.18, 0.68}, {0.18, 0.32}}, true);
        polyline({{0.18, 0.32}, {0.5, 0.5}, {0.82, 0.32}});
        polyline({{0.5, 0.5}, {0.5, 0.86}});
    } else if (drawing == "pan") {
        // A finger with arrows the four ways it can move.
        dot(0.5, 0.5);
        polyline({{0.5, 0.14}, {0.5, 0.86}});
        polyline({{0.14, 0.5}, {0.86, 0.5}});
        head(0.5, 0.14, 0, -1, 0.12);
        head(0.5, 0.86, 0, 1, 0.12);
        head(0.14, 0.5, -1, 0, 0.12);
        head(0.86, 0.5, 1, 0, 0.12);
    } else if (drawing == "press") {
        // A finger held down: rings spreading from it.
        context.fillEllipse(box(0.4, 0.4, 0.2, 0.2));
        context.strokeEllipse(box(0.26, 0.26, 0.48, 0.48));
        context.strokeEllipse(box(0.12, 0.12, 0.76, 0.76));
    } else if (drawing == "pinch") {
        // Two fingers drawn towards each other.
        dot(0.2, 0.8);
        dot(0.8, 0.2);
        polyline({{0.2, 0.8}, {0.42, 0.58}});
        polyline({{0.8, 0.2}, {0.58, 0.42}});
        head(0.42, 0.58, 1, -1, 0.16);
        head(0.58, 0.42, -1, 1, 0.16);
    } else if (drawing == "twoFingerPan") {
        // Two fingers side by side over the way they move together.
        dot(0.36, 0.34);
        dot(0.64, 0.34);
        polyline({{0.16, 0.7}, {0.84, 0.7}});
        head(0.16, 0.7, -1, 0, 0.12);
        head(0.84, 0.7, 1, 0, 0.12);
    } else {
        return false;
    }
    return true;
}

// "glyph:<style>:<text>": the text centred in the picture, for the text
// tools whose picture is a letter or a mark (bold B, struck S, </>).
// Styles: regular, small (a smaller regular), bold, italic, underline, strike,
// mono.
bool drawGlyph(const std::string& drawing, CGContext& context, CGSize size) {
    constexpr std::string_view prefix = "glyph:";
    if (drawing.rfind(prefix, 0) != 0) return false;
    const auto colon = drawing.find(':', prefix.size());
    if (colon == std::string::npos) return false;
    const std::string style = drawing.substr(prefix.size(), colon - prefix.size());
    const std::string text = drawing.substr(colon + 1);
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const CGFloat points =
        std::min(size.width, size.height) * (characters > 2 ? 0.42 : 0.62) * (style == "small" ? 0.62 : 1);
    Attributes attributes;
    const auto fontKey = std::string(NSAttributedStringKey::font);
    attributes[fontKey] = style == "bold"     ? UIFont::boldSystemFont(points)
                          : style == "italic" ? UIFont::italicSystemFont(points)
                          : style == "mono"   ? UIFont::monospacedSystemFont(points, UIFontWeight::semibold)
                                              : UIFont::systemFont(points, UIFontWeight::medium);
    if (style == "underline") attributes[std::string(NSAttributedStringKey::underlineStyle)] = 1.0;
    CGTextOptions options;
    options.alignment = NSTextAlignment::center;
    options.centreVertically = true;
    options.numberOfLines = 1;
    context.drawText(NSAttributedString(text, attributes), CGRect(0, 0, size.width, size.height), options);
    if (style == "strike") {
        // Struck through the middle, a little wider than the letter.
        UIBezierPath line;
        line.move({size.width * 0.22, size.height * 0.52});
        line.addLine({size.width * 0.78, size.height * 0.52});
        context.setLineWidth(std::min(size.width, size.height) / 14);
        context.strokePath(line);
    }
    return true;
}

// The few catalogue pictures the stand-in draws itself, in black on clear so
// that a tint recolours them; any other name draws nothing.
Bitmap paintPicture(const std::string& drawing, CGSize size, double scale) {
    CGContext context(size, scale > 0 ? scale : 1, false);
    const CGFloat side = std::min(size.width, size.height);
    const CGRect ring(size.width / 2 - side * 3 / 8, size.height / 2 - side * 3 / 8, side * 3 / 4,
                      side * 3 / 4);
    context.setStrokeColor(UIColor::black());
    context.setFillColor(UIColor::black());
    context.setLineWidth(side / 16);
    if (drawing == "badge") {
        // An unread mark: a red dot whatever the tint, filling the picture.
        context.setFillColor(UIColor(1, 0.23, 0.19, 1));
        context.fillEllipse(CGRect(size.width / 2 - side / 2, size.height / 2 - side / 2, side, side));
    } else if (drawing == "brokenPicture" || drawing == "loadingPicture") {
        // A picture that could not be shown: a grey frame torn by a crack,
        // whatever tints the view it sits in; one still loading: the frame
        // whole, a landscape in it.
        const UIColor grey(0.62, 0.62, 0.64, 1);
        context.setStrokeColor(grey);
        context.setFillColor(grey);
        context.setLineWidth(std::max<CGFloat>(1, side / 40));
        context.setLineJoin(CGLineJoin::round);
        auto at = [&](CGFloat u, CGFloat v) {
            return CGPoint{size.width / 2 + side * (u - 0.5), size.height / 2 + side * (v - 0.5)};
        };
        auto line = [&](std::initializer_list<std::pair<CGFloat, CGFloat>> points) {
            UIBezierPath path;
            bool first = true;
            for (const auto& [u, v] : points) {
                if (first)
                    path.move(at(u, v));
                else
                    path.addLine(at(u, v));
                first = false;
            }
            context.strokePath(path);
        };
        if (drawing == "brokenPicture") {
            // The frame, broken open along the crack.
            line({{0.52, 0.2}, {0.16, 0.2}, {0.16, 0.8}, {0.44, 0.8}});
            line({{0.6, 0.2}, {0.84, 0.2}, {0.84, 0.8}, {0.54, 0.8}});
            line({{0.52, 0.2}, {0.46, 0.38}, {0.56, 0.5}, {0.48, 0.64}, {0.44, 0.8}});
            line({{0.6, 0.2}, {0.54, 0.38}, {0.64, 0.5}, {0.56, 0.64}, {0.54, 0.8}});
        } else {
            line({{0.16, 0.2}, {0.84, 0.2}, {0.84, 0.8}, {0.16, 0.8}, {0.16, 0.2}});
            line({{0.56, 0.72}, {0.66, 0.6}, {0.8, 0.72}});
        }
        // A hill and a sun inside, as in any picture.
        line({{0.2, 0.72}, {0.32, 0.56}, {0.42, 0.66}});
        context.fillEllipse(CGRect(at(0.68, 0.3).x, at(0.68, 0.3).y, side * 0.1, side * 0.1));
    } else if (drawing == "circle") {
        context.strokeEllipse(ring);
    } else if (drawing == "disc") {
        context.fillEllipse(ring);
    } else if (drawing == "radio") {
        context.strokeEllipse(ring);
        context.fillEllipse(ring.insetBy(side / 6, side / 6));
    } else if (drawing == "tick") {
        UIBezierPath tick;
        tick.move({size.width * 0.22, size.height * 0.52});
        tick.addLine({size.width * 0.42, size.height * 0.72});
        tick.addLine({size.width * 0.78, size.height * 0.30});
        context.setLineWidth(side / 10);
        context.setLineCap(CGLineCap::round);
        context.setLineJoin(CGLineJoin::round);
        context.strokePath(tick);
    } else if (drawing == "turn") {
        // Three quarters of a ring turning anticlockwise, the arrow at its end.
        const CGPoint centre{size.width / 2, size.height / 2};
        const CGFloat radius = side * 0.3;
        UIBezierPath arc;
        arc.addArc(centre, radius, 0, -M_PI * 1.5, false);
        context.setLineCap(CGLineCap::round);
        context.strokePath(arc);
        const CGPoint end{centre.x, centre.y + radius};
        UIBezierPath head;
        head.move({end.x - side * 0.14, end.y - side * 0.12});
        head.addLine({end.x + side * 0.06, end.y});
        head.addLine({end.x - side * 0.14, end.y + side * 0.12});
        head.close();
        context.fillPath(head);
    } else if (drawing == "pointer" || drawing == "pointerInverted") {
        // A tool tip's arrow: a triangle as wide as the picture whose base
        // joins the bubble and whose tip points away from it.
        const bool up = drawing == "pointer";
        UIBezierPath arrow;
        arrow.move({size.width / 2, up ? 0 : size.height});
        arrow.addLine({size.width, up ? size.height : 0});
        arrow.addLine({0, up ? size.height : 0});
        arrow.close();
        context.fillPath(arrow);
    } else if (drawing == "grabber" || drawing == "sheetHandle" || drawing == "panelHandle") {
        // A drag handle's bar. On its own it fills the picture; a sheet's or
        // a panel's handle straddles the sheet's edge 28 points in, and the
        // bar lies in the part outside the sheet.
        CGRect bar(0, 0, size.width, size.height);
        if (drawing == "sheetHandle") bar = CGRect(size.width / 2 - 18, 14, 36, 5);
        if (drawing == "panelHandle") bar = CGRect(14, size.height / 2 - 18, 5, 36);
        context.fillPath(UIBezierPath::roundedRect(bar, std::min(bar.size.width, bar.size.height) / 2));
    } else if (!drawGlyph(drawing, context, size) && !drawLineIcon(drawing, context, size)) {
        return {};
    }
    auto picture = context.makeImage();
    return picture ? picture->bitmap() : Bitmap();
}

// A picture depends on nothing but its drawing, size and scale, and a bitmap
// is never drawn into once made, so each is painted once: every text row's
// tool-tip button asks for the same picture. The names and sizes come from
// the catalogue and the controls, so the set stays small.
Bitmap drawnPicture(const std::string& drawing, CGSize size, double scale) {
    if (size.width <= 0 || size.height <= 0) return {};
    using Key = std::tuple<std::string, CGFloat, CGFloat, double>;
    static std::mutex mutex;
    // Kept for the process: a thread may read it while the exit runs.
    static auto& painted = *new std::map<Key, Bitmap>();
    Key key{drawing, size.width, size.height, scale};
    {
        std::lock_guard lock(mutex);
        if (auto found = painted.find(key); found != painted.end()) return found->second;
    }
    Bitmap bitmap = paintPicture(drawing, size, scale);
    std::lock_guard lock(mutex);
    return painted.emplace(std::move(key), std::move(bitmap)).first->second;
}

}  // namespace

struct UIImage::PendingPicture {
    std::string drawing;
    CGSize size;
    double scale;
    std::mutex publishing;
    std::atomic<bool> painted{false};
    Bitmap bitmap;
};

std::shared_ptr<const UIImage> UIImage::readNamed(std::string_view name, const std::string& bundleRoot) {
    const nlohmann::json* entry = detail::assetCatalogueEntry(bundleRoot, "images", std::string(name));
    if (!entry || !entry->is_object()) return nullptr;
    CGSize size{0, 0};
    if (auto it = entry->find("size"); it != entry->end() && it->is_array() && it->size() == 2 &&
                                       (*it)[0].is_number() && (*it)[1].is_number()) {
        size = {(*it)[0].get<double>(), (*it)[1].get<double>()};
    }
    double scale = 1;
    if (auto it = entry->find("scale"); it != entry->end() && it->is_number()) scale = it->get<double>();
    auto image = std::make_shared<UIImage>(size, scale);
    // Painted when first drawn: a screen asks for pictures of controls it
    // may never show (a row's tool tip, a hidden button), and painting is
    // most of what naming an image costs.
    if (auto it = entry->find("drawing");
        it != entry->end() && it->is_string() && size.width > 0 && size.height > 0) {
        image->m_pending = std::make_shared<PendingPicture>();
        image->m_pending->drawing = it->get<std::string>();
        image->m_pending->size = size;
        image->m_pending->scale = scale;
    }
    image->setName(std::string(name));
    if (auto it = entry->find("template"); it != entry->end() && it->is_boolean() && it->get<bool>()) {
        image->setRenderingMode(UIImageRenderingMode::alwaysTemplate);
    }
    if (auto it = entry->find("flipsForRightToLeft"); it != entry->end() && it->is_boolean()) {
        image->setFlipsForRightToLeftLayoutDirection(it->get<bool>());
    }
    return image;
}

UIImage::UIImage(CGSize size, double scale) : m_size(size), m_scale(scale) {}
UIImage::UIImage(CGSize size, double scale, Bitmap bitmap) : m_size(size), m_scale(scale), m_bitmap(std::move(bitmap)) {}
UIImage::UIImage(Bitmap bitmap, double scale, UIImageOrientation orientation)
    : m_scale(scale > 0 ? scale : 1), m_bitmap(std::move(bitmap)), m_orientation(orientation) {
    const bool turned = orientation == UIImageOrientation::left || orientation == UIImageOrientation::right ||
                        orientation == UIImageOrientation::leftMirrored ||
                        orientation == UIImageOrientation::rightMirrored;
    const double w = m_bitmap.width / m_scale;
    const double h = m_bitmap.height / m_scale;
    m_size = turned ? CGSize{h, w} : CGSize{w, h};
}
UIImage::~UIImage() = default;

std::shared_ptr<UIImage> UIImage::named(std::string_view name, const std::string& bundleRoot, const UITraitCollection*) {
    // An asset's catalogue entry is read once per folder and name: screens
    // ask for the same few pictures for every row they build, and each
    // reading looked the name up by a path written afresh, under a lock, and
    // then every member of the entry and its drawing. A missing name is kept
    // as a null. The catalogue cache's generation tells when the files were
    // dropped for rereading.
    using Names = std::map<std::string, std::shared_ptr<const UIImage>, std::less<>>;
    static std::mutex mutex;
    // Kept for the process: a thread may read it while the exit runs.
    static auto& folders = *new std::map<std::string, Names, std::less<>>();
    static std::uint64_t generation = 0;
    // The entry is read outside the lock (and drawn later, by bitmap()): drawing takes the font engine's
    // locks, which must never wait behind this one. Two threads reading the same name keep the first reading.
    auto cached = [&]() -> std::optional<std::shared_ptr<const UIImage>> {
        if (generation != detail::assetCatalogueGeneration()) {
            folders.clear();
            generation = detail::assetCatalogueGeneration();
        }
        auto& names = folders[bundleRoot];
        if (auto found = names.find(name); found != names.end()) return found->second;
        return std::nullopt;
    };
    {
        std::lock_guard lock(mutex);
        if (auto found = cached()) return *found ? std::make_shared<UIImage>(**found) : nullptr;
    }
    std::shared_ptr<const UIImage> read;
    {
        auto fresh = readNamed(name, bundleRoot);
        std::lock_guard lock(mutex);
        if (auto found = cached()) {
            read = *found;
        } else {
            folders[bundleRoot].emplace(std::string(name), fresh);
            read = fresh;
        }
    }
    return read ? std::make_shared<UIImage>(*read) : nullptr;
}

std::shared_ptr<UIImage> UIImage::drawn(std::string_view drawing, CGSize size, double scale) {
    auto bitmap = drawnPicture(std::string(drawing), size, scale);
    if (bitmap.empty()) return nullptr;
    auto image = std::make_shared<UIImage>(size, scale, std::move(bitmap));
    image->m_renderingMode = UIImageRenderingMode::alwaysTemplate;
    return image;
}

// A name the system has no symbol for answers none, as the system does.
std::shared_ptr<UIImage> UIImage::systemNamed(std::string_view name) {
    constexpr CGSize size{24, 24};
    const double scale = PlatformSettings::current().displayScale;
    Bitmap bitmap = detail::drawSymbol(name, size, scale);
    if (bitmap.empty()) return nullptr;
    auto image = std::make_shared<UIImage>(size, scale, std::move(bitmap));
    image->m_name = std::string(name);
    image->m_symbol = true;
    image->m_renderingMode = UIImageRenderingMode::alwaysTemplate;
    return image;
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->m_renderingMode = mode;
    return copy;
}

std::shared_ptr<UIImage> UIImage::withTintColor(const UIColor& color) const {
    return withTintColor(color, UIImageRenderingMode::alwaysOriginal);
}

std::shared_ptr<UIImage> UIImage::withTintColor(const UIColor& color, UIImageRenderingMode mode) const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->m_tintColor = color;
    copy->m_renderingMode = mode;
    return copy;
}

std::shared_ptr<UIImage> UIImage::imageFlippedForRightToLeftLayoutDirection() const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->m_flipsForRTL = true;
    return copy;
}

std::shared_ptr<UIImage> UIImage::withHorizontallyFlippedOrientation() const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->m_orientation = m_orientation == UIImageOrientation::upMirrored ? UIImageOrientation::up
                                                                           : UIImageOrientation::upMirrored;
    return copy;
}

std::shared_ptr<UIImage> UIImage::resizableImage(UIEdgeInsets capInsets) const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->m_capInsets = capInsets;
    return copy;
}

const Bitmap& UIImage::bitmap() const {
    if (!m_pending) return m_bitmap;
    PendingPicture& picture = *m_pending;
    // Painted by whoever asks first, never waiting for another thread's
    // painting: the start paints these pictures at the idle priority.
    if (!picture.painted.load(std::memory_order_acquire)) {
        Bitmap painted = drawnPicture(picture.drawing, picture.size, picture.scale);
        std::lock_guard lock(picture.publishing);
        if (!picture.painted.load(std::memory_order_relaxed)) {
            picture.bitmap = std::move(painted);
            picture.painted.store(true, std::memory_order_release);
        }
    }
    return picture.bitmap;
}

std::optional<Foundation::Data> UIImage::pngData() const {
    return bitmap().pngData();
}

std::string UIImage::description() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %gx%g @%gx", m_size.width, m_size.height, m_scale);
    std::string text = (m_name.empty() ? std::string("<image>") : m_name) + buf;
    if (m_renderingMode == UIImageRenderingMode::alwaysTemplate) text += " template";
    if (m_renderingMode == UIImageRenderingMode::alwaysOriginal) text += " original";
    if (m_flipsForRTL) text += " flipsForRTL";
    if (m_tintColor) text += " tint=" + m_tintColor->hexString(true);
    return text;
}

UIGraphicsImageRendererFormat UIGraphicsImageRendererFormat::defaultFormat() { return {}; }

UIGraphicsImageRenderer::UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format)
    : m_bounds({0, 0}, size), m_format(format) {}
UIGraphicsImageRenderer::UIGraphicsImageRenderer(const CGRect& bounds, UIGraphicsImageRendererFormat format)
    : m_bounds(bounds), m_format(format) {}

std::shared_ptr<UIImage> UIGraphicsImageRenderer::image(const std::function<void(CGContext&)>& actions) const {
    if (m_bounds.width() <= 0 || m_bounds.height() <= 0) return nullptr;
    const double scale = m_format.scale > 0 ? m_format.scale : PlatformSettings::current().displayScale;
    CGContext context(m_bounds.size, scale, m_format.opaque);
    context.translateBy(-m_bounds.origin.x, -m_bounds.origin.y);
    UIGraphicsContextScope current(context);
    if (actions) actions(context);
    return context.makeImage();
}

}  // namespace UIKit
