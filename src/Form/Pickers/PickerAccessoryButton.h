#pragma once
// A button of a picker's bar, bound weakly to its item: a reload re-reads
// the item; without a live item it keeps its last look.

#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class PickerAccessoryItem;

class PickerAccessoryButton : public UIKit::UIButton {
public:
    explicit PickerAccessoryButton(const std::shared_ptr<PickerAccessoryItem>& item);
    ~PickerAccessoryButton() override;

    std::shared_ptr<PickerAccessoryItem> item() const { return m_item.lock(); }
    void setItem(const std::shared_ptr<PickerAccessoryItem>& item) { m_item = item; }
    // Font, target and action, title, title colour and visibility from the item.
    void reload();
    void tintColorDidChange() override;

private:
    void applyTitleColor(const PickerAccessoryItem& item);
    std::weak_ptr<PickerAccessoryItem> m_item;
};

}  // namespace plexora
