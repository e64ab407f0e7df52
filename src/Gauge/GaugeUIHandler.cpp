/*
 * Decodes a gauge's JSON and supplies the numbers, fonts and default colours its drawing needs.
 * Numbers are read in two ways: the current value leniently, with signs and separators picked out
 * of surrounding text, and the maximum, target and ranges strictly, where one stray character
 * rejects the whole text. The strict reading tries wholeNumber first and falls back on rangeValue,
 * with scaleNumber joining the two. The default colours are function-local statics, built on first
 * use and handed out by reference.
 */
#include "Gauge/GaugeUIHandler.h"

#include "Extensions/String+Utilities.h"
#include "Extensions/UIColor+Utilities.h"
#include "RIRavaRodidirov/Plexora.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/NumberFormatter.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIFontDescriptor.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace plexora {

std::optional<GaugeUIHandler> GaugeUIHandler::withGaugeJson(std::string_view json) {
    auto model = GaugeUIModel::decode(json);
    if (!model) {
        // The error may itself be empty, hence the fixed text as a second choice.
        RIRavaRodidirov::printOnDebug(model.error() ? model.error()->localizedDescription() : "gauge not decoded");
        return std::nullopt;
    }
    return GaugeUIHandler{std::move(*model)};
}

UIKit::CGFloat GaugeUIHandler::getActualValueWithInLimit() const {
    const auto& model = gaugeUIModel;
    if (!model.currentValue || !model.maxValue) return 0;
    // The limit is read by NumberFormatter, while the drawing routines divide by scaleNumber's
    // reading of the same text.
    const auto limit = Foundation::NumberFormatter().number(*model.maxValue);
    if (!limit) return 0;

    std::string text;
    for (char c : *model.currentValue) {
        if (c != ',') text += c;
    }
    if (model.valueType == "fraction" || model.valueType == "fracwithval") {
        // Keeps the numerator and ignores the rest, so "3/4" reads as 3. Without the cut the digit
        // loop below would skip the slash and read 34.
        text = text.substr(0, text.find('/'));
    } else {
        std::string kept;
        for (char c : text) {
            if (c != '%') kept += c;
        }
        text = std::move(kept);
    }
    // A minus sign (or the typographic one) before the number makes it
    // negative; marks around and after the number are dropped.
    std::string digits;
    // Collects what stands before the first digit or point. The typographic minus is three bytes
    // in UTF-8, so it has to be searched for in the collected text and cannot be matched one char
    // at a time. "-$1,234.5" leaves "-$" here and "1234.5" in digits.
    std::string before;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') {
            digits += c;
        } else if (digits.empty()) {
            before += c;
        }
    }
    const bool negative =
        before.find('-') != std::string::npos || before.find("\xE2\x88\x92") != std::string::npos;
    const UIKit::CGFloat value = toCGFloatInEngLocale(digits) * (negative ? -1 : 1);
    // The gauge runs from zero to its maximum: a value below stands at zero.
    if (*limit < value) return *limit;
    return std::max<UIKit::CGFloat>(value, 0);
}

UIKit::UIFont GaugeUIHandler::getFont(UIKit::CGFloat fontSize, bool isBold, bool isItalic) const {
    using Traits = UIKit::UIFontDescriptorSymbolicTraits;
    const UIKit::UIFont font = FontManager::shared().customFont(fontSize, UIKit::UIFontWeight::regular);
    if (!isBold && !isItalic) return font;
    Traits traits = Traits::none;
    if (isBold) traits = traits | Traits::traitBold;
    if (isItalic) traits = traits | Traits::traitItalic;
    // A family without the asked traits gives no descriptor, and the text then falls through to
    // the plain font.
    if (auto descriptor = font.fontDescriptor().withSymbolicTraits(traits)) {
        if (auto styled = UIKit::UIFont::fromDescriptor(*descriptor, font.pointSize())) return *styled;
    }
    // A size of 0 tells UIKit to keep the size stored in the descriptor.
    return UIKit::UIFont::fromDescriptor(font.fontDescriptor(), 0).value_or(font);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    size_t digitsAt = (!text.empty() && (text.front() == '+' || text.front() == '-')) ? 1 : 0;
    // Rejects empty text and a lone sign, which also makes the later call to front() valid.
    if (digitsAt == text.size()) return std::nullopt;
    for (size_t i = digitsAt; i < text.size(); ++i) {
        // Besides stray characters this stops "+-5", which from_chars would read as -5 once the
        // plus is skipped.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // from_chars takes a minus sign but not a plus.
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value, 10);
    // Digits alone can still overflow: 9223372036854775808 is one past the largest 64-bit value
    // and gives no number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int64_t wholeNumberOrZero(std::string_view text) { return wholeNumber(text).value_or(0); }

std::optional<double> scaleNumber(std::string_view text) {
    if (auto whole = wholeNumber(text)) return double(*whole);
    const auto number = rangeValue(text);
    // strtod accepts "inf" and "nan" and turns "1e999" into infinity; none of these can give a
    // scale its length.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

double scaleNumberOrZero(std::string_view text) {
    return scaleNumber(text).value_or(0);
}

std::optional<double> rangeValue(std::string_view text) {
    // strtod consumes nothing of an empty text, which the end check below would accept as a fully
    // read 0.
    if (text.empty()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text.front());
    // strtod skips leading white space by itself, so it has to be refused beforehand.
    if (first == ' ' || (first >= '\t' && first <= '\r')) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    // strtod follows the process locale; the C locale's decimal point is ".".
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    locale_t previous = uselocale(c);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // uselocale affects the calling thread alone. The previous locale goes back before the free,
    // since a locale still in use must not be released.
    uselocale(previous);
    freelocale(c);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

const UIKit::UIColor& GaugeUIConstants::defaultNonFilledColor() {
    static const UIKit::UIColor color = hexString("#F5F5F5", 1).value_or(UIKit::UIColor::clear());
    return color;
}
const UIKit::UIColor& GaugeUIConstants::defaultFilledColor() {
    static const UIKit::UIColor color = UIKit::UIColor::gray();
    return color;
}

// The labels and the needle are drawn in the text colour of the look they are
// seen in: black in light, white on the dark ground. The target's mark lies
// across the track, which is light in either look, so it stays black.
#define PLX_LABEL_CONSTANT(name)                                     \
    const UIKit::UIColor& GaugeUIConstants::name() {                 \
        static const UIKit::UIColor color = UIKit::UIColor::label(); \
        return color;                                                \
    }
// UIKit's label colour is dynamic, so one cached object serves both looks.
PLX_LABEL_CONSTANT(defaultMinMaxLabelTxtColor)
PLX_LABEL_CONSTANT(defaultCurrentValueLabelTxtColor)
PLX_LABEL_CONSTANT(defaultTargetValueLabelTxtColor)
PLX_LABEL_CONSTANT(pointerFillColorType1)
PLX_LABEL_CONSTANT(pointerStrokeColorType1)
PLX_LABEL_CONSTANT(pointerFillColorType2)
PLX_LABEL_CONSTANT(pointerStrokeColorType2)
#undef PLX_LABEL_CONSTANT

const UIKit::UIColor& GaugeUIConstants::defaultTargetDashedLineColor() {
    static const UIKit::UIColor color = UIKit::UIColor::black();
    return color;
}

GaugeHandler::GaugeHandler(std::string json) : m_json(std::move(json)) {}
GaugeHandler::~GaugeHandler() = default;
// Returns a copy, whereas json() gives a reference that lasts no longer than the handler.
std::string GaugeHandler::parse() const { return m_json; }

}  // namespace plexora
