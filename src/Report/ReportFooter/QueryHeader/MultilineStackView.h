#pragma once
// Views laid out like words in a paragraph: side by side in rows, a new row
// when the current one would reach three quarters of the screen's width or
// the next view is of another height; the outer corners of the block are
// rounded so that neighbours read as one shape.

#include "UIKit/UIStackView.h"

#include <memory>
#include <vector>
#include "UIKit/Forward.h"

namespace plexora {

class MultilineStackView : public UIKit::UIStackView {
public:
    explicit MultilineStackView(UIKit::CGRect frame = {});
    ~MultilineStackView() override;

    const std::vector<std::shared_ptr<UIKit::UIView>>& items() const { return m_items; }
    virtual void setItems(std::vector<std::shared_ptr<UIKit::UIView>> items);
    virtual void insert(std::shared_ptr<UIKit::UIView> item);
    virtual void insert(std::shared_ptr<UIKit::UIView> item, std::size_t index);
    virtual void insert(const std::vector<std::shared_ptr<UIKit::UIView>>& items);
    virtual void remove(const UIKit::UIView& item);
    // Drops every row and item without laying out again.
    virtual void removeAllItems();
    void resetStack();

    // The rows' heights (and the spacing between them when it is
    // positive), the width of the widest.
    UIKit::CGSize intrinsicContentSize() const override;

private:
    void addToStack(const std::shared_ptr<UIKit::UIView>& item);
    void resetCorners();

    std::vector<std::shared_ptr<UIKit::UIView>> m_items;
};

}  // namespace plexora
