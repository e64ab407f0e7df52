#pragma once
// The annotation tools' vocabulary: shapes, line kinds, the five stroke
// colours, three line widths and four text sizes, and the tool or property
// a tool-bar button stands for. Raw values are stored in the annotation
// dictionary, so they never change.

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

enum class Shape : int { square = 0, circle = 1 };
enum class Line : int { plain = 0, arrow = 1 };
enum class LineColor : unsigned char { red, green, blue, yellow, black };
// The stroke width in points.
enum class LineWidth : int { small = 1, medium = 2, large = 3 };
// The font size in points.
enum class TextSize : int { mini = 12, small = 14, medium = 16, large = 18 };

std::optional<Shape> shapeFromRawValue(int raw);
std::optional<Line> lineFromRawValue(int raw);
std::optional<LineWidth> lineWidthFromRawValue(int raw);
std::optional<TextSize> textSizeFromRawValue(int raw);
// "#FF0000", "#0CFF00", "#013EFB", "#FFFF09", "#000000": matched whole and
// case-sensitively.
std::optional<LineColor> lineColorFromRawValue(std::string_view raw);
std::string_view rawValue(LineColor color);
constexpr int rawValue(Shape shape) {
    return int(shape);
}
constexpr int rawValue(Line line) {
    return int(line);
}
constexpr int rawValue(LineWidth width) {
    return int(width);
}
constexpr int rawValue(TextSize size) {
    return int(size);
}

inline constexpr LineColor allLineColors[] = {LineColor::red, LineColor::green, LineColor::blue,
                                              LineColor::yellow, LineColor::black};

UIKit::UIColor color(LineColor lineColor);
// The template images of the shape and line entries; none when the asset is missing.
std::shared_ptr<UIKit::UIImage> image(Shape shape);
std::shared_ptr<UIKit::UIImage> image(Line line);

// A tool or a property value, as one tool-bar button stands for it.
struct ImageAnnotationType {
    enum class Kind : unsigned char { shapes, lines, lineColor, textSize, lineWidth, text, delete_ };

    static ImageAnnotationType shapes(Shape shape) { return {Kind::shapes, shape}; }
    static ImageAnnotationType lines(Line line) { return {Kind::lines, {}, line}; }
    static ImageAnnotationType lineColor(LineColor color) { return {Kind::lineColor, {}, {}, color}; }
    static ImageAnnotationType textSize(TextSize size) { return {Kind::textSize, {}, {}, {}, size}; }
    static ImageAnnotationType lineWidth(LineWidth width) { return {Kind::lineWidth, {}, {}, {}, {}, width}; }
    static ImageAnnotationType text() { return {Kind::text}; }
    static ImageAnnotationType delete_() { return {Kind::delete_}; }

    Kind kind = Kind::text;
    // Only the payload of the kind counts; the others keep their defaults.
    Shape shape = Shape::square;
    Line line = Line::plain;
    LineColor color = LineColor::black;
    TextSize size = TextSize::mini;
    LineWidth width = LineWidth::small;

    bool operator==(const ImageAnnotationType&) const = default;

    // The tool-bar icon; none for the colour and the text size.
    std::shared_ptr<UIKit::UIImage> image() const;
    // New buttons for the kind's sub-choices on every call, whatever the payload.
    std::vector<std::shared_ptr<UIKit::UIButton>> subTypeButtons() const;
};

}  // namespace plexora
