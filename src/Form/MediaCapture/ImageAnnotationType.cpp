#include "Form/MediaCapture/ImageAnnotationType.h"

#include "Extensions/UIColor+Utilities.h"
#include "Form/MediaCapture/ImageAnnotationSubTypeButtons.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <array>

namespace plexora {

namespace {

struct LineColorEntry {
    LineColor color;
    std::string_view raw;
    UIKit::UIColor (*system)();
};
constexpr std::array<LineColorEntry, 5> kLineColors{{
    {LineColor::red, "#FF0000", &UIKit::UIColor::systemRed},
    {LineColor::green, "#0CFF00", &UIKit::UIColor::systemGreen},
    {LineColor::blue, "#013EFB", &UIKit::UIColor::systemBlue},
    {LineColor::yellow, "#FFFF09", &UIKit::UIColor::systemYellow},
    {LineColor::black, "#000000", &UIKit::UIColor::black},
}};

std::shared_ptr<UIKit::UIImage> templateImage(const char* name) {
    auto found = UIKit::UIImage::named(name, frameworkBundle());
    return found ? found->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

template <typename Button, typename Value, std::size_t N>
std::vector<std::shared_ptr<UIKit::UIButton>> buttons(const std::array<Value, N>& values) {
    std::vector<std::shared_ptr<UIKit::UIButton>> made;
    for (auto value : values) made.push_back(UIKit::UIView::make<Button>(value));
    return made;
}

}  // namespace

std::optional<Shape> shapeFromRawValue(int raw) {
    if (raw == 0 || raw == 1) return Shape(raw);
    return std::nullopt;
}

std::optional<Line> lineFromRawValue(int raw) {
    if (raw == 0 || raw == 1) return Line(raw);
    return std::nullopt;
}

std::optional<LineWidth> lineWidthFromRawValue(int raw) {
    if (raw >= 1 && raw <= 3) return LineWidth(raw);
    return std::nullopt;
}

std::optional<TextSize> textSizeFromRawValue(int raw) {
    for (auto size : {TextSize::mini, TextSize::small, TextSize::medium, TextSize::large})
        if (int(size) == raw) return size;
    return std::nullopt;
}

std::optional<LineColor> lineColorFromRawValue(std::string_view raw) {
    for (const auto& entry : kLineColors)
        if (entry.raw == raw) return entry.color;
    return std::nullopt;
}

std::string_view rawValue(LineColor color) {
    return kLineColors[std::size_t(color)].raw;
}

UIKit::UIColor color(LineColor lineColor) {
    const auto& entry = kLineColors[std::size_t(lineColor)];
    return hexString(entry.raw, 1).value_or(entry.system());
}

std::shared_ptr<UIKit::UIImage> image(Shape shape) {
    return templateImage(shape == Shape::square ? "ic_shape_square" : "ic_shape_circle");
}

std::shared_ptr<UIKit::UIImage> image(Line line) {
    return templateImage(line == Line::plain ? "ic_line" : "ic_line_arrow");
}

std::shared_ptr<UIKit::UIImage> ImageAnnotationType::image() const {
    switch (kind) {
        case Kind::shapes:
            return templateImage("ic_shapes");
        case Kind::lines:
            return templateImage("ic_lines");
        case Kind::lineWidth:
            return templateImage("ic_line_thickness");
        case Kind::text:
            return templateImage("ic_text");
        case Kind::delete_:
            return templateImage("ic_annotate_delete");
        case Kind::lineColor:
        case Kind::textSize:
            break;
    }
    return nullptr;
}

std::vector<std::shared_ptr<UIKit::UIButton>> ImageAnnotationType::subTypeButtons() const {
    switch (kind) {
        case Kind::shapes:
            return buttons<ShapeButton>(std::array{Shape::square, Shape::circle});
        case Kind::lines:
            return buttons<LineButton>(std::array{Line::plain, Line::arrow});
        case Kind::lineColor:
            return buttons<LineColorButton>(std::array{LineColor::red, LineColor::green, LineColor::blue,
                                                       LineColor::yellow, LineColor::black});
        case Kind::textSize:
            return buttons<TextSizeButton>(
                std::array{TextSize::mini, TextSize::small, TextSize::medium, TextSize::large});
        case Kind::lineWidth:
            return buttons<LineWidthButton>(
                std::array{LineWidth::small, LineWidth::medium, LineWidth::large});
        case Kind::text:
        case Kind::delete_:
            break;
    }
    return {};
}

}  // namespace plexora
