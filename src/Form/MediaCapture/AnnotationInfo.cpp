/*
 * Turns marks on a canvas into stored dictionaries and reads them back in two ways. The writers
 * divide by the canvas size and store percentages as text; the restore readers multiply by a
 * canvas size again, which may differ from the one written with. The typed constructors keep the
 * percentages unscaled, so dictionaries can be compared without a canvas. Lookups go through
 * value(), and a missing or mistyped value falls back to a default instead of failing.
 */
#include "Form/MediaCapture/AnnotationInfo.h"

#include "Extensions/String+Utilities.h"
#include "Extensions/UIColor+Utilities.h"

#include "Foundation/NumberFormatter.h"
#include "UIKit/UIColor.h"

#include <cmath>
#include <cstdio>

namespace plexora {

using RIRavaRodidirov::JSONValue;
namespace Keys = ResizableKeys;

namespace {

// The reference side is the divisor and must not be zero. Two decimals lose a little: 33 on a side
// of 320 is 10.3125, stored as "10.31", and reads back as 32.992.
std::string percentText(UIKit::CGFloat value, UIKit::CGFloat reference) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value / reference * 100);
    return text;
}

// Null stands both for a missing key and for a value that is not a dictionary, so callers need one
// test.
const AnnotationDictionary* dictionaryValue(const AnnotationDictionary& dictionary, std::string_view key) {
    const auto* found = value(dictionary, key);
    return found ? found->objectValue() : nullptr;
}

const std::string* textValue(const AnnotationDictionary& dictionary, std::string_view key) {
    const auto* found = value(dictionary, key);
    return found ? found->stringValue() : nullptr;
}

// Text is parsed, a number taken as it is; anything else is 0.
UIKit::CGFloat percentage(const AnnotationDictionary& dictionary, std::string_view key,
                          UIKit::CGFloat reference) {
    const auto* found = value(dictionary, key);
    if (!found) return 0;
    // "25.00" and the number 25 both give 50 on a reference of 200.
    if (const auto* text = found->stringValue()) return toCGFloatInEngLocale(*text) / 100 * reference;
    if (const auto* number = found->numberValue()) return *number / 100 * reference;
    return 0;
}

// A stored whole number; text does not count.
std::optional<int> storedInteger(const AnnotationDictionary& dictionary, std::string_view key) {
    const auto* found = value(dictionary, key);
    const double* number = found ? found->numberValue() : nullptr;
    // 2.0 counts as 2, while 2.5 gives nothing. The finite test is needed because an infinity
    // equals its own truncation and would otherwise reach the int conversion.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    return int(*number);
}

// Takes null so that a failed lookup can be passed straight in. A missing code and one that
// matches no LineColor both give black; the stored alpha is not read.
LineColor colorIn(const AnnotationDictionary* colour) {
    const auto* code = colour ? textValue(*colour, Keys::colorcode) : nullptr;
    return code ? lineColorFromRawValue(*code).value_or(LineColor::black) : LineColor::black;
}

// The typed readings take text as the writers' readers do, and numbers as
// they are stored, so a written dictionary reads back what it holds.
UIKit::CGFloat numberReading(const AnnotationDictionary& dictionary, std::string_view key) {
    // Unlike percentage(), this does not scale: "25.00" and 25 both read as 25, so entries that
    // differ just in that way compare equal.
    const auto* found = value(dictionary, key);
    if (!found) return 0;
    if (const auto* number = found->numberValue()) return *number;
    if (const auto* text = found->stringValue()) return toCGFloatInEngLocale(*text);
    return 0;
}

// More lenient than storedInteger: 2.7 is cut to 2 and text is parsed. What cannot be read becomes
// 0, which the callers still pass through a raw-value lookup with its own default.
int integerReading(const AnnotationDictionary& dictionary, std::string_view key) {
    const auto* found = value(dictionary, key);
    if (!found) return 0;
    if (const auto* number = found->numberValue()) return std::isfinite(*number) ? int(*number) : 0;
    if (const auto* text = found->stringValue()) {
        const auto parsed = Foundation::NumberFormatter().number(*text);
        return parsed && std::isfinite(*parsed) ? int(*parsed) : 0;
    }
    return 0;
}

// Info needs a constructor from an AnnotationDictionary. The stored order is kept and counts in
// the vector comparison, so the same marks in another order are unequal.
template <typename Info>
std::vector<Info> entries(const AnnotationDictionary& dictionary, std::string_view key) {
    std::vector<Info> read;
    const auto* found = value(dictionary, key);
    const auto* list = found ? found->arrayValue() : nullptr;
    if (!list) return read;
    for (const auto& entry : *list) {
        // A list that is not all dictionaries is not a list of entries.
        if (!entry.objectValue()) return {};
        read.emplace_back(*entry.objectValue());
    }
    return read;
}

}  // namespace

// A replaced value keeps its key's place in the dictionary; a new key goes to the end.
void setValue(AnnotationDictionary& dictionary, const std::string& key, JSONValue newValue) {
    for (auto& [name, held] : dictionary)
        if (name == key) {
            held = std::move(newValue);
            return;
        }
    dictionary.emplace_back(key, std::move(newValue));
}

// The search is linear and the first match wins. The pointer is to the dictionary's own entry, so
// do not keep it across a change to the dictionary.
const JSONValue* value(const AnnotationDictionary& dictionary, std::string_view key) {
    for (const auto& [name, held] : dictionary)
        if (name == key) return &held;
    return nullptr;
}

// --- Writers ----------------------------------------------------------------------------------

AnnotationDictionary ResizableHelper::positionsDictionary(const LinePoints& points, UIKit::CGSize reference) {
    // Horizontal values are measured against the width and vertical ones against the height.
    // Nothing is clamped, so a point outside the canvas gives a percentage below 0 or above 100.
    return {{Keys::startPointX, percentText(points.first.x, reference.width)},
            {Keys::startPointY, percentText(points.first.y, reference.height)},
            {Keys::endPointX, percentText(points.second.x, reference.width)},
            {Keys::endPointY, percentText(points.second.y, reference.height)}};
}

AnnotationDictionary ResizableHelper::shapeDictionary(const UIKit::CGRect& rect, UIKit::CGSize reference) {
    return {{Keys::x, percentText(rect.origin.x, reference.width)},
            {Keys::y, percentText(rect.origin.y, reference.height)},
            {Keys::width, percentText(rect.size.width, reference.width)},
            {Keys::height, percentText(rect.size.height, reference.height)}};
}

AnnotationDictionary ResizableHelper::colorDictionary(LineColor lineColor) {
    // colorIn later hands this code to lineColorFromRawValue, so the spelling hexString gives must
    // match a LineColor raw value, or the mark is restored black. The alpha is stored as a number
    // on a 0 to 255 scale, 255 being opaque.
    const auto shown = color(lineColor);
    return {{Keys::colorcode, hexString(shown)}, {Keys::alpha, components(shown).a * 255}};
}

// The font size is stored under the thickness key, inside the text properties; fontSize() and the
// typed reading look for it there.
AnnotationDictionary ResizableHelper::textDictionary(const std::string& text, LineColor color,
                                                     TextSize fontSize) {
    return {
        {Keys::fontColor, colorDictionary(color)}, {Keys::text, text}, {Keys::thickness, rawValue(fontSize)}};
}

// --- Restore readers --------------------------------------------------------------------------

UIKit::CGRect ResizableHelper::shapeFrame(const AnnotationDictionary& entry, UIKit::CGSize reference) {
    // Without a frame dictionary the result is an empty rectangle at the origin; a single missing
    // key zeroes just its own value.
    const auto* frame = dictionaryValue(entry, Keys::frame);
    if (!frame) return {};
    return {percentage(*frame, Keys::x, reference.width), percentage(*frame, Keys::y, reference.height),
            percentage(*frame, Keys::width, reference.width),
            percentage(*frame, Keys::height, reference.height)};
}

// The end points sit under the same frame key that holds a rectangle for shapes, so the caller
// must know which kind of entry it has.
LinePoints ResizableHelper::points(const AnnotationDictionary& entry, UIKit::CGSize reference) {
    const auto* frame = dictionaryValue(entry, Keys::frame);
    if (!frame) return {};
    return {{percentage(*frame, Keys::startPointX, reference.width),
             percentage(*frame, Keys::startPointY, reference.height)},
            {percentage(*frame, Keys::endPointX, reference.width),
             percentage(*frame, Keys::endPointY, reference.height)}};
}

LineColor ResizableHelper::shapeColor(const AnnotationDictionary& entry) {
    return colorIn(dictionaryValue(entry, Keys::color));
}

// There are two ways to end at small: the value is not a stored whole number, or the number is no
// LineWidth.
LineWidth ResizableHelper::thickness(const AnnotationDictionary& entry) {
    const auto raw = storedInteger(entry, Keys::thickness);
    return raw ? lineWidthFromRawValue(*raw).value_or(LineWidth::small) : LineWidth::small;
}

// A stored empty text comes back as an empty string, distinct from the nullopt for no text at all.
std::optional<std::string> ResizableHelper::text(const AnnotationDictionary& entry) {
    const auto* properties = dictionaryValue(entry, Keys::textProperties);
    const auto* text = properties ? textValue(*properties, Keys::text) : nullptr;
    if (!text) return std::nullopt;
    return *text;
}

LineColor ResizableHelper::textColor(const AnnotationDictionary& entry) {
    const auto* properties = dictionaryValue(entry, Keys::textProperties);
    // Text colour lies one level deeper than a shape's, under the text properties; a null from
    // either lookup ends as black in colorIn.
    return colorIn(properties ? dictionaryValue(*properties, Keys::fontColor) : nullptr);
}

TextSize ResizableHelper::fontSize(const AnnotationDictionary& entry) {
    const auto* properties = dictionaryValue(entry, Keys::textProperties);
    const auto raw = properties ? storedInteger(*properties, Keys::thickness) : std::nullopt;
    return raw ? textSizeFromRawValue(*raw).value_or(TextSize::mini) : TextSize::mini;
}

// --- Typed reading ----------------------------------------------------------------------------

AnnotationPositionInfo::AnnotationPositionInfo(const AnnotationDictionary& dictionary)
    : startPointX(numberReading(dictionary, Keys::startPointX)),
      startPointY(numberReading(dictionary, Keys::startPointY)),
      endPointX(numberReading(dictionary, Keys::endPointX)),
      endPointY(numberReading(dictionary, Keys::endPointY)) {}

AnnotationFrameInfo::AnnotationFrameInfo(const AnnotationDictionary& dictionary)
    : x(numberReading(dictionary, Keys::x)),
      y(numberReading(dictionary, Keys::y)),
      width(numberReading(dictionary, Keys::width)),
      height(numberReading(dictionary, Keys::height)) {}

// Uses hexString and the 255 scale as colorDictionary does, so the default has the same form as a
// written colour.
AnnotationColorInfo::AnnotationColorInfo() {
    const auto black = hexString("#000000", 1).value_or(UIKit::UIColor::black());
    colorCode = hexString(black);
    alpha = components(black).a * 255;
}

// An empty dictionary gives an empty code and alpha 0, which is not equal to the black an entry
// has when its colour dictionary is missing.
AnnotationColorInfo::AnnotationColorInfo(const AnnotationDictionary& dictionary)
    : colorCode(textValue(dictionary, Keys::colorcode) ? *textValue(dictionary, Keys::colorcode)
                                                       : std::string()),
      alpha(numberReading(dictionary, Keys::alpha)) {}

// A missing text and an empty one read alike here, unlike in ResizableHelper::text. Without a
// colour dictionary fontColor keeps its default black.
AnnotationTextPropertiesInfo::AnnotationTextPropertiesInfo(const AnnotationDictionary& dictionary)
    : text(textValue(dictionary, Keys::text) ? *textValue(dictionary, Keys::text) : std::string()),
      fontSize(textSizeFromRawValue(integerReading(dictionary, Keys::thickness)).value_or(TextSize::mini)) {
    if (const auto* colour = dictionaryValue(dictionary, Keys::fontColor))
        fontColor = AnnotationColorInfo(*colour);
}

// Without a frame dictionary the optional stays empty, so such an entry is unequal to one whose
// frame is all zeros.
AnnotationShapeInfo::AnnotationShapeInfo(const AnnotationDictionary& dictionary)
    : thickness(
          lineWidthFromRawValue(integerReading(dictionary, Keys::thickness)).value_or(LineWidth::small)) {
    if (const auto* colour = dictionaryValue(dictionary, Keys::color)) color = AnnotationColorInfo(*colour);
    if (const auto* rect = dictionaryValue(dictionary, Keys::frame)) frame = AnnotationFrameInfo(*rect);
}

// Reads the frame key as end points, as ResizableHelper::points does.
AnnotationLineInfo::AnnotationLineInfo(const AnnotationDictionary& dictionary)
    : thickness(
          lineWidthFromRawValue(integerReading(dictionary, Keys::thickness)).value_or(LineWidth::small)) {
    if (const auto* colour = dictionaryValue(dictionary, Keys::color)) color = AnnotationColorInfo(*colour);
    if (const auto* ends = dictionaryValue(dictionary, Keys::frame)) position = AnnotationPositionInfo(*ends);
}

AnnotationTextInfo::AnnotationTextInfo(const AnnotationDictionary& dictionary) {
    if (const auto* properties = dictionaryValue(dictionary, Keys::textProperties))
        textProperties = AnnotationTextPropertiesInfo(*properties);
    if (const auto* rect = dictionaryValue(dictionary, Keys::frame)) frame = AnnotationFrameInfo(*rect);
}

// A missing key and an empty list both give an empty vector, so no dictionary at all compares
// equal to one whose five lists are empty.
AnnotationInfo::AnnotationInfo(const std::optional<AnnotationDictionary>& dictionary) {
    if (!dictionary) return;
    textViews = entries<AnnotationTextInfo>(*dictionary, Keys::textViews);
    circleViews = entries<AnnotationShapeInfo>(*dictionary, Keys::circleViews);
    rectangleViews = entries<AnnotationShapeInfo>(*dictionary, Keys::rectangleViews);
    lineViews = entries<AnnotationLineInfo>(*dictionary, Keys::lineViews);
    arrowViews = entries<AnnotationLineInfo>(*dictionary, Keys::arrowViews);
}

}  // namespace plexora
