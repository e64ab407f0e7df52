#pragma once
// Private to UIKit: a walk down the view tree (layout, display) asks every
// view it reaches for its traits, and each view's answer climbs to the window.
// A view the walk came to from its superview reads them from the superview's
// instead; they hold while nothing they were read from changes (a hook that
// restyles or moves a view ends every walk under way, as does new screen or
// appearance settings).

#include "UIKit/Forward.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UITraitCollection.h"

#include <cstdint>
#include <optional>

namespace UIKit::detail {

// The view's traits on the walk; the views below read theirs from it while it lives.
class WalkedTraits {
public:
    // `ownTraits`: the view answers its traits itself (a window), whatever lies above.
    WalkedTraits(const UIView& view, bool ownTraits);
    ~WalkedTraits();
    WalkedTraits(const WalkedTraits&) = delete;
    WalkedTraits& operator=(const WalkedTraits&) = delete;

    const UITraitCollection& traits() const;

private:
    bool holds() const;

    const UIView& m_view;
    const WalkedTraits* m_above;
    bool m_ownTraits;
    mutable std::optional<UITraitCollection> m_traits;
    mutable UITraitCollection m_screen;
    mutable UISemanticContentAttribute m_appearance{};
    mutable std::uint64_t m_epoch = 0;
};

}  // namespace UIKit::detail
