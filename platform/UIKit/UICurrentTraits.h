#pragma once
// Which traits dynamic colours resolve against on a thread: the traits of the
// view being drawn or laid out while it is (as the platform makes a view's
// traits current then), the traits work on another thread was handed, else
// the screen's.

#include "UIKit/Forward.h"
#include "UIKit/UITraitCollection.h"

namespace UIKit {

// The traits of the process's screen as the settings describe it, what a view
// outside any window inherits. Main thread only: the settings change there.
UITraitCollection screenTraits();

// The traits `view` has under a superview whose traits are `superview`.
UITraitCollection traitsUnder(const UIView& view, UITraitCollection superview);

// Makes `traits` current on this thread until the scope ends, then restores
// what was current before.
class UICurrentTraitsScope {
public:
    explicit UICurrentTraitsScope(const UITraitCollection& traits);
    ~UICurrentTraitsScope();
    UICurrentTraitsScope(const UICurrentTraitsScope&) = delete;
    UICurrentTraitsScope& operator=(const UICurrentTraitsScope&) = delete;

private:
    bool m_hadOverride;
    UITraitCollection m_saved;
};

}  // namespace UIKit
