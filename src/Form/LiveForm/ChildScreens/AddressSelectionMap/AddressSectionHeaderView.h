#pragma once
// The header above the address picker's recent addresses.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct AddressSectionHeaderViewHelper {
    static std::shared_ptr<UIKit::UILabel> titleLabel();
};

class AddressSectionHeaderView final : public UIKit::UITableViewHeaderFooterView {
public:
    static constexpr const char* reuseIdentifier = "AddressSectionHeaderView";

    explicit AddressSectionHeaderView(std::string reuseIdentifier);
    ~AddressSectionHeaderView() override;

    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    void configureView();
    void reload(const std::optional<std::string>& title);
    std::string className() const override { return "AddressSectionHeaderView"; }

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

}  // namespace plexora
