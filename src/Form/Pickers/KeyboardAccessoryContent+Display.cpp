/*
 * Turns the kind of a keyboard bar item into its text, its image and its button's accessibility
 * identifier. Each lookup is a switch over the kind and keeps no state. The text and symbol kinds
 * draw on the item's own fields or a fixed character, while the icon kinds ignore those fields.
 * The two predicates split the kinds into three groups, and the bar uses that split to choose its
 * layout.
 */
#include "Form/Pickers/KeyboardAccessoryContent+Display.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIImage.h"

namespace plexora {
namespace {

using Type = KeyboardAccessoryContentType;

// Template rendering lets the tint of the view that shows the image colour it. A name that isn't
// found gives null.
std::shared_ptr<UIKit::UIImage> frameworkImage(std::string_view name) {
    auto found = UIKit::UIImage::named(name, frameworkBundle());
    return found ? found->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

// Defined by exclusion, so a kind added to the enum counts as an icon kind until it is named here
// or in isSymbolKey.
bool isIconKind(Type type) {
    return type != Type::text && !isSymbolKey(type);
}

bool isSymbolKey(Type type) {
    return type == Type::minus || type == Type::dot || type == Type::comma;
}

std::string displayValue(const KeyboardAccessoryContent& content) {
    switch (content.type) {
        case Type::text:
            return content.text;
        case Type::qr:
            return KQLocalizedString("form.input.scanqrcode");
        case Type::bar:
            return KQLocalizedString("form.input.scanbarcode");
        case Type::qrBar:
            return KQLocalizedString("form.input.scanqrbarcode");
        case Type::contacts:
            return KQLocalizedString("form.input.pickfromcontacts");
        case Type::maps:
            return KQLocalizedString("form.input.selectfrommap");
        case Type::minus:
            return "-";
        case Type::dot:
            return ".";
        case Type::comma:
            return ",";
        case Type::cardscanner:
            return "Card Scanner Results";
        case Type::documentScanner:
            return "Scan Document";
    }
    // Reached only by a value that matches no enumerator; without a default label, compilers can
    // warn when a new kind is left out.
    return content.text;
}

std::shared_ptr<UIKit::UIImage> image(const KeyboardAccessoryContent& content) {
    switch (content.type) {
        case Type::qr:
        case Type::bar:
        case Type::qrBar:
            return frameworkImage("ic_qr_bar");
        case Type::contacts:
            return frameworkImage("ic_contacts");
        case Type::maps:
            return frameworkImage("ic_address");
        case Type::cardscanner:
            return frameworkImage("ic_card_scanner_list");
        case Type::documentScanner: {
            // System symbols exist only from iOS 13, so older systems get no image for this kind.
            if (!UIKit::systemVersionAtLeast(13)) return nullptr;
            auto symbol = UIKit::UIImage::systemNamed("doc.text.viewfinder");
            return symbol ? symbol->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
        }
        case Type::text:
        case Type::minus:
        case Type::dot:
        case Type::comma: {
            // The name is looked up in the host application's main bundle, not in the framework's.
            // An empty name means the item has no image.
            if (content.imageName.empty()) return nullptr;
            auto own = UIKit::UIImage::named(content.imageName, Foundation::Bundle::main());
            return own ? own->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
        }
    }
    return nullptr;
}

// The icon kinds return fixed words rather than their localised text, so their identifiers stay
// the same in every language. The three scanner kinds share one identifier, just as they share one
// image.
std::string accessibilityIdentifier(const KeyboardAccessoryContent& content) {
    switch (content.type) {
        // A text or a symbol key is known by what it shows.
        case Type::text:
        case Type::minus:
        case Type::dot:
        case Type::comma:
            return displayValue(content);
        case Type::qr:
        case Type::bar:
        case Type::qrBar:
            return "qrBar";
        case Type::contacts:
            return "contacts";
        case Type::maps:
            return "maps";
        case Type::cardscanner:
            return "cardscanner";
        case Type::documentScanner:
            return "documentScanner";
    }
    return content.text;
}

}  // namespace plexora
