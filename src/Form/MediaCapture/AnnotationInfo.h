#pragma once
// The annotation dictionary stored with an image field's file: lists of
// rectangles, circles, plain lines, arrows and texts under five keys, each
// entry with its frame or end points as percentages of the canvas (text
// with two decimals), its colour and its thickness or font size. The
// writers turn a mark into its entry; the restore readers give a mark its
// values back with defaults for whatever is missing; `AnnotationInfo` is
// the typed reading two dictionaries are compared by.

#include "Form/MediaCapture/ImageAnnotationType.h"

#include "RIRavaRodidirov/Form/JSONValue.h"

#include "UIKit/Geometry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

namespace ResizableKeys {
inline constexpr const char* frame = "frame";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* width = "width";
inline constexpr const char* height = "height";
inline constexpr const char* startPointX = "startPointX";
inline constexpr const char* startPointY = "startPointY";
inline constexpr const char* endPointX = "endPointX";
inline constexpr const char* endPointY = "endPointY";
inline constexpr const char* color = "color";
inline constexpr const char* colorcode = "colorcode";
inline constexpr const char* thickness = "thickness";
inline constexpr const char* alpha = "alpha";
inline constexpr const char* textProperties = "textProperties";
inline constexpr const char* fontColor = "fontColor";
inline constexpr const char* text = "text";
inline constexpr const char* textViews = "textViews";
inline constexpr const char* circleViews = "circleViews";
inline constexpr const char* rectangleViews = "rectangleViews";
inline constexpr const char* lineViews = "lineViews";
inline constexpr const char* arrowViews = "arrowViews";
}  // namespace ResizableKeys

using AnnotationDictionary = RIRavaRodidirov::JSONDictionary;
using LinePoints = std::pair<UIKit::CGPoint, UIKit::CGPoint>;

namespace ResizableHelper {
// Writers.
AnnotationDictionary positionsDictionary(const LinePoints& points, UIKit::CGSize referenceSize);
AnnotationDictionary shapeDictionary(const UIKit::CGRect& rect, UIKit::CGSize referenceSize);
AnnotationDictionary colorDictionary(LineColor color);
AnnotationDictionary textDictionary(const std::string& text, LineColor color, TextSize fontSize);
// Restore readers of one entry: a missing key or a value of another type
// gives the default, never a failure.
UIKit::CGRect shapeFrame(const AnnotationDictionary& entry, UIKit::CGSize referenceSize);
LinePoints points(const AnnotationDictionary& entry, UIKit::CGSize referenceSize);
LineColor shapeColor(const AnnotationDictionary& entry);
LineWidth thickness(const AnnotationDictionary& entry);
std::optional<std::string> text(const AnnotationDictionary& entry);
LineColor textColor(const AnnotationDictionary& entry);
TextSize fontSize(const AnnotationDictionary& entry);
}  // namespace ResizableHelper

// Sets the key, replacing a value it had.
void setValue(AnnotationDictionary& dictionary, const std::string& key, RIRavaRodidirov::JSONValue value);
const RIRavaRodidirov::JSONValue* value(const AnnotationDictionary& dictionary, std::string_view key);

struct AnnotationPositionInfo {
    UIKit::CGFloat startPointX = 0, startPointY = 0, endPointX = 0, endPointY = 0;
    explicit AnnotationPositionInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationPositionInfo&) const = default;
};

struct AnnotationFrameInfo {
    UIKit::CGFloat x = 0, y = 0, width = 0, height = 0;
    explicit AnnotationFrameInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationFrameInfo&) const = default;
};

struct AnnotationColorInfo {
    std::string colorCode;
    UIKit::CGFloat alpha = 0;
    // Black at full alpha.
    AnnotationColorInfo();
    explicit AnnotationColorInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationColorInfo&) const = default;
};

struct AnnotationTextPropertiesInfo {
    AnnotationColorInfo fontColor;
    std::string text;
    TextSize fontSize = TextSize::mini;
    explicit AnnotationTextPropertiesInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationTextPropertiesInfo&) const = default;
};

struct AnnotationShapeInfo {
    std::optional<AnnotationFrameInfo> frame;
    AnnotationColorInfo color;
    LineWidth thickness = LineWidth::small;
    explicit AnnotationShapeInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationShapeInfo&) const = default;
};

struct AnnotationLineInfo {
    std::optional<AnnotationPositionInfo> position;
    AnnotationColorInfo color;
    LineWidth thickness = LineWidth::small;
    explicit AnnotationLineInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationLineInfo&) const = default;
};

struct AnnotationTextInfo {
    std::optional<AnnotationFrameInfo> frame;
    std::optional<AnnotationTextPropertiesInfo> textProperties;
    explicit AnnotationTextInfo(const AnnotationDictionary& dictionary);
    bool operator==(const AnnotationTextInfo&) const = default;
};

struct AnnotationInfo {
    std::vector<AnnotationTextInfo> textViews;
    std::vector<AnnotationShapeInfo> circleViews;
    std::vector<AnnotationShapeInfo> rectangleViews;
    std::vector<AnnotationLineInfo> lineViews;
    std::vector<AnnotationLineInfo> arrowViews;
    // No dictionary: no marks.
    explicit AnnotationInfo(const std::optional<AnnotationDictionary>& dictionary);
    bool operator==(const AnnotationInfo&) const = default;
};

}  // namespace plexora
