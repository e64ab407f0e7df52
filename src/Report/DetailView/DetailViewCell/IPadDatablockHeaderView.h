#pragma once
// The header of a data block in the tablet detail stack: the block's title
// in grey footnote type and, when the caller arranges it, an add button that
// tells the delegate which header (its tag: the block's position) was tapped.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class IPadDatablockHeaderView;

class IPadDataBlockHeaderViewDelegate {
public:
    virtual ~IPadDataBlockHeaderViewDelegate();
    virtual void didTapAdd(IPadDatablockHeaderView& header) = 0;
};

class IPadDatablockHeaderView final : public UIKit::UIView {
public:
    explicit IPadDatablockHeaderView(UIKit::CGRect frame);
    ~IPadDatablockHeaderView() override;

    void setTitle(const std::string& title);
    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIKit::UIStackView>& stackView() const { return m_stackView; }
    // Made on first use; not in the stack until the caller arranges it.
    const std::shared_ptr<UIKit::UIButton>& addButton();
    void setDelegate(std::weak_ptr<IPadDataBlockHeaderViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::string className() const override;

private:
    void didTapAdd();

    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<UIKit::UIButton> m_addButton;
    std::weak_ptr<IPadDataBlockHeaderViewDelegate> m_delegate;
};

}  // namespace plexora
