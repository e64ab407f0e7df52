#pragma once
// The spinner of a row that is still being added (its on-add-row workflow runs).

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class FormLoaderCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "FormLoaderCell";
    FormLoaderCell(UIKit::UITableViewCellStyle style, const std::string& identifier);
    ~FormLoaderCell() override;
    std::string className() const override;
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const { return m_indicator; }

private:
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_indicator;
};

}  // namespace plexora
