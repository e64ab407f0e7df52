#pragma once
// A screen with nothing to show lays a centred message over its content. The
// message screen is found again by class among the screen's children.

#include "UIKit/Forward.h"

#include <string>

namespace plexora {

class ContentLabelProtocol {
public:
    virtual ~ContentLabelProtocol();
    // Replaces any message screen by one showing `message`.
    virtual void showContentMessage(const std::string& message);
    // Removes the first message screen (plain or assistant-styled), if any.
    virtual void hideContentMessage();

protected:
    virtual UIKit::UIViewController& contentMessageScreen() = 0;
};

// Adopt as `public ContentLabel<Screen>` (or, through an interface that refines
// the mixin, `ContentLabel<Screen, Interface>`): the mixin reaches its screen
// through the adopter's type.
template <class Adopter, class Interface = ContentLabelProtocol>
class ContentLabel : public Interface {
protected:
    UIKit::UIViewController& contentMessageScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora
