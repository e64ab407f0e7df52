#pragma once
// Small additions the field cells share: input traits for text that holds
// personal data, a text view's input switched on or off, the endless spin of a loader, the coloured mark
// behind a required field's title, and the picked-image test of the image pickers.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

namespace plexora {

// Personal data: no capitalisation, correction, spell checking or smart
// punctuation; otherwise sentence capitalisation and the defaults.
void setSecured(UIKit::UITextInput& textView, bool secured);
// A text view that takes input, or only shows its text: editable,
// selectable and touchable together.
void setTakesInput(UIKit::UITextView& textView, bool takesInput);
// One turn a second under "rotationAnimation"; calling it again replaces
// the running spin instead of stacking another.
void addRotationAnimation(UIKit::CALayer& layer);
// Appends " *" in the mandatory colour.
void mandatoryAttributed(UIKit::NSMutableAttributedString& text);
// Whether the bytes are a HEIF picture coded with HEVC (the brands of its
// leading "ftyp" box).
bool isHeic(const Foundation::Data& data);

}  // namespace plexora
