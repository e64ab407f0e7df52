#pragma once
// The markup kit's panel model: a panel of panel rows, each row a run of
// panel columns, each column holding one leaf element (text, button, image
// or blank) or rows of its own. Also the groups every leaf shares: its
// insets, background and corner radius, and its tap action.

#include "Base/HeapOptional.h"
#include "OMLKit/XMLNode.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OMLKit {

// A width or a height as the markup gives it: "50%", "120px" (or "120"),
// "auto" or "fill".
struct SizeValue {
    enum class Kind : std::uint8_t { percentage, points, automatic, fill };
    Kind kind = Kind::automatic;
    double value = 0;

    static SizeValue percentage(double p) { return {Kind::percentage, p}; }
    static SizeValue points(double p) { return {Kind::points, p}; }
    static SizeValue automatic() { return {Kind::automatic, 0}; }
    static SizeValue fill() { return {Kind::fill, 0}; }
    bool isPercentage() const { return kind == Kind::percentage; }
    bool isPoints() const { return kind == Kind::points; }
    bool operator==(const SizeValue&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// What a tapped element asks the page to do.
struct PageActionConfirmationInfo {
    std::optional<std::string> title;
    std::string message;
    std::optional<std::string> okText;
    std::optional<std::string> cancelText;
    bool operator==(const PageActionConfirmationInfo&) const = default;
};

struct PageActionProperties {
    enum class ActionType : std::uint8_t { none, url, form, report, page, function };
    ActionType type = ActionType::none;
    // The raw window kind of the markup ("same", "new", or an iframe or
    // component target name); the page turns it into a window type.
    std::optional<std::string> window;
    std::optional<std::string> url;
    std::optional<std::string> appLinkName;
    std::optional<std::string> componentLinkName;
    std::optional<std::string> queryString;
    std::optional<PageActionConfirmationInfo> confirmation;
    bool retainQuery = false;
    // Every attribute of the action's markup, for readers of further settings.
    std::map<std::string, std::string> attributes;
    bool operator==(const PageActionProperties&) const = default;
};

struct ActionProperties {
    Base::HeapOptional<PageActionProperties> action;
    bool operator==(const ActionProperties&) const = default;
};

struct BaseViewProperties {
    EdgeInsets insets;
    // Colour text: hex, or the rgb form "r,g,b".
    std::optional<std::string> bgColor;
    std::optional<double> cornerRadius;
    bool operator==(const BaseViewProperties&) const = default;
};

// The styling of a piece of text.
struct TextProperties {
    std::string identifier;
    std::string value;
    // Colour text: hex "#RRGGBB", or the rgb form "r,g,b".
    std::string color;
    double fontSize = 14;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool upperCase = false;
    // The platform's text alignment raw value: 0 left, 1 centre, 2 right,
    // 3 justified, 4 natural.
    int alignment = 4;
    // 0: no limit.
    int maxLines = 0;
    bool showsExternalData = false;
    bool isError = false;
    std::string errorMessage;
    bool operator==(const TextProperties&) const = default;
};

// A text element: a text with optional pieces before and after it.
struct PageText : TextProperties, ActionProperties, BaseViewProperties {
    Base::HeapOptional<TextProperties> prefix;
    Base::HeapOptional<TextProperties> suffix;
    bool renderAsHtml = false;
    bool operator==(const PageText&) const = default;
};

struct ButtonProperties : TextProperties, ActionProperties, BaseViewProperties {
    bool rounded = false;
    bool operator==(const ButtonProperties&) const = default;
};

// icon: a glyph of the icon fonts, its code point in hex as the value;
// file: an image of the application by file name; url: an image address.
enum class ImageType : std::uint8_t { icon = 0, url = 1, file = 2 };

struct ImageProperties : ActionProperties, BaseViewProperties {
    std::string identifier;
    ImageType imageType = ImageType::url;
    std::string value;
    std::string color;
    // Icons: the solid face of the icon font rather than the outline one.
    bool solid = false;
    double size = 24;
    SizeValue width;
    SizeValue height;
    bool operator==(const ImageProperties&) const = default;
};

struct PanelBackgroundImageProperties {
    enum class SourceType : std::uint8_t { fileName, url, other };
    enum class SizeMode : std::uint8_t { fill, fit, automatic };
    enum class HorizontalAlignment : std::uint8_t { left, center, right };
    enum class VerticalAlignment : std::uint8_t { top, center, bottom };
    enum class RepeatMode : std::uint8_t { repeat, repeatHorizontally, repeatVertically, noRepeat };
    SourceType sourceType = SourceType::url;
    std::optional<std::string> source;
    std::optional<SizeMode> sizeMode;
    std::optional<HorizontalAlignment> horizontalAlignment;
    std::optional<VerticalAlignment> verticalAlignment;
    std::optional<RepeatMode> repeatMode;
    std::optional<std::string> overlayColor;
    bool operator==(const PanelBackgroundImageProperties&) const = default;
};

// The leaf of a panel column.
struct PanelColumnViewProperties {
    enum class Kind : std::uint8_t { text, button, image, blank };
    Kind kind = Kind::blank;
    // Set by kind: text for text, button for button, image for image.
    Base::HeapOptional<PageText> text;
    Base::HeapOptional<ButtonProperties> button;
    Base::HeapOptional<ImageProperties> image;
    bool operator==(const PanelColumnViewProperties&) const = default;
};

struct PanelRow;

struct PanelColumn : ActionProperties {
    enum class HorizontalAlignment : std::uint8_t { left, center, right };
    enum class VerticalAlignment : std::uint8_t { top, center, bottom };
    std::string identifier;
    SizeValue width = SizeValue::fill();
    std::string bgColor;
    std::optional<std::string> borderColor;
    std::optional<double> borderWidth;
    std::optional<std::string> bgImageURL;
    EdgeInsets insets;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::left;
    VerticalAlignment verticalAlignment = VerticalAlignment::top;
    std::optional<PanelColumnViewProperties> element;
    // When present (even empty) the rows win over the element.
    std::optional<std::vector<PanelRow>> rows;
    Base::HeapOptional<PanelBackgroundImageProperties> backgroundImage;
    bool operator==(const PanelColumn&) const;

    // A column of several leaves, top to bottom: one leaf is the column's
    // element, more are rows of one column each.
    static PanelColumn holding(std::vector<PanelColumnViewProperties> elements);
};

struct PanelRow {
    SizeValue width = SizeValue::fill();
    SizeValue height = SizeValue::automatic();
    std::vector<PanelColumn> columns;
    bool operator==(const PanelRow&) const = default;
};

struct PagePanel {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> bgColor;
    std::vector<PanelRow> rows;
    bool operator==(const PagePanel&) const = default;

    // The markup id when present and not empty, else the component id.
    const std::string& identifier() const;
};

// The names the element views read the panel model by.
using PanelRowProperties = PanelRow;
using PanelColumnProperties = PanelColumn;
using PagePanelProperties = PagePanel;

}  // namespace OMLKit
