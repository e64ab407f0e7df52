#pragma once
// The 50-point bar of the pickers: a group of buttons at the leading edge
// and one at the trailing edge. The buttons are made once, from the items
// given at creation; assigning new items re-binds them position by position.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace plexora {

class PickerAccessoryItem;

class PickerAccessoryView : public UIKit::UIView {
public:
    using Items = std::vector<std::shared_ptr<PickerAccessoryItem>>;

    PickerAccessoryView(UIKit::CGRect frame, Items leftItems, Items rightItems);
    ~PickerAccessoryView() override;
    // A picker's bar: 50 points high, as wide as the input view it joins.
    static std::shared_ptr<PickerAccessoryView> bar(Items leftItems, Items rightItems);

    const Items& leftItems() const { return m_leftItems; }
    void setLeftItems(Items items);
    const Items& rightItems() const { return m_rightItems; }
    void setRightItems(Items items);
    // Both groups re-bound, the trailing one first.
    void setItems(Items leftItems, Items rightItems);
    void setSeparatorHidden(bool hidden);

    const std::shared_ptr<UIKit::UIStackView>& leadingItemStackView() const { return m_leadingItemStackView; }
    const std::shared_ptr<UIKit::UIStackView>& trailingItemStackView() const {
        return m_trailingItemStackView;
    }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }

private:
    static void rebind(UIKit::UIStackView& stack, const Items& items);
    std::shared_ptr<UIKit::UIStackView> m_leadingItemStackView;
    std::shared_ptr<UIKit::UIStackView> m_trailingItemStackView;
    std::shared_ptr<UIKit::UIView> m_separator;
    Items m_leftItems;
    Items m_rightItems;
};

}  // namespace plexora
