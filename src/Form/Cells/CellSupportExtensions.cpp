/*
 * Free functions with no state of their own: each changes the UIKit object it is handed or, in the
 * picture test, only reads the bytes. The two that take a flag write both the on and the off
 * state, so a reused cell keeps nothing from the field it showed before.
 */
#include "Form/Cells/CellSupportExtensions.h"

#include "Form/Cells/FormColorConstants.h"

#include "Foundation/Data.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UITextView.h"

#include <algorithm>

namespace plexora {

void setSecured(UIKit::UITextInput& textView, bool secured) {
    textView.setAutocapitalizationType(secured ? UIKit::UITextAutocapitalizationType::none
                                               : UIKit::UITextAutocapitalizationType::sentences);
    textView.setAutocorrectionType(secured ? UIKit::UITextAutocorrectionType::no
                                           : UIKit::UITextAutocorrectionType::default_);
    textView.setSpellCheckingType(secured ? UIKit::UITextSpellCheckingType::no
                                          : UIKit::UITextSpellCheckingType::default_);
    textView.setSmartQuotesType(secured ? UIKit::UITextSmartQuotesType::no
                                        : UIKit::UITextSmartQuotesType::default_);
    textView.setSmartDashesType(secured ? UIKit::UITextSmartDashesType::no
                                        : UIKit::UITextSmartDashesType::default_);
    textView.setSmartInsertDeleteType(secured ? UIKit::UITextSmartInsertDeleteType::no
                                              : UIKit::UITextSmartInsertDeleteType::default_);
}

void setTakesInput(UIKit::UITextView& textView, bool takesInput) {
    textView.setEditable(takesInput);
    textView.setSelectable(takesInput);
    textView.setUserInteractionEnabled(takesInput);
}

void addRotationAnimation(UIKit::CALayer& layer) {
    const std::string key = "rotationAnimation";
    // Adding under a key already in use replaces that animation, so a running spin is put back
    // under its own key and never doubled.
    if (auto running = layer.animation(key)) {
        layer.add(*running, key);
        return;
    }
    UIKit::CABasicAnimation spin("transform.rotation.z");
    // Ten times pi is five whole turns, which over five seconds makes one turn a second. Ending on
    // a whole turn lets each repeat join the last without a jump.
    spin.toValue = 31.41592653589793;
    spin.setDuration(5);
    spin.setCumulative(true);
    spin.setRepeatCount(UIKit::HUGE_REPEAT);
    layer.add(spin, key);
}

void mandatoryAttributed(UIKit::NSMutableAttributedString& text) {
    UIKit::Attributes attributes;
    // With no mandatory colour the star is still appended, just without a colour attribute.
    if (const auto& colour = FormColorConstants::mandatoryStarFontColor())
        attributes[std::string(UIKit::NSAttributedStringKey::foregroundColor)] = *colour;
    text.append(UIKit::NSAttributedString(" *", attributes));
}

bool isHeic(const Foundation::Data& data) {
    // An ISO base media file: a leading "ftyp" box whose major or
    // compatible brands name a HEVC-coded image.
    const auto& b = data.vector();
    // Sixteen bytes cover the box size, its type, the major brand and the version, so heifBrand(8)
    // below stays inside the data.
    if (b.size() < 16 || b[4] != 'f' || b[5] != 't' || b[6] != 'y' || b[7] != 'p') return false;
    // Big-endian: the bytes 00 00 00 18 give 24, which puts compatible brands at offsets 16 and
    // 20.
    const std::size_t boxSize =
        (std::size_t(b[0]) << 24) | (std::size_t(b[1]) << 16) | (std::size_t(b[2]) << 8) | b[3];
    // Keeps the brand loop inside the buffer. A box that runs past the data is refused, and so are
    // sizes 0 and 1.
    if (boxSize < 16 || boxSize > b.size()) return false;
    static const char* const brands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"};
    auto heifBrand = [&](std::size_t at) {
        for (const char* brand : brands)
            if (std::equal(brand, brand + 4, b.begin() + std::ptrdiff_t(at))) return true;
        return false;
    };
    if (heifBrand(8)) return true;
    // Compatible brands follow the major brand and its version.
    for (std::size_t at = 16; at + 4 <= boxSize; at += 4)
        if (heifBrand(at)) return true;
    return false;
}

}  // namespace plexora
