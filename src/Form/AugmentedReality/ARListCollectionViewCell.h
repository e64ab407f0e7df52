#pragma once
// One tile of the AR model library: the model's thumbnail on a rounded
// square, its name under it in at most two lines.

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "UIKit/Forward.h"

#include "Foundation/Data.h"
#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class ARListCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    explicit ARListCollectionViewCell(std::string reuseIdentifier = {});
    ~ARListCollectionViewCell() override;

    const std::optional<RIRavaRodidirov::ARModel>& model() const { return m_model; }
    UIKit::UIImageView& iconView();
    UIKit::UIView& iconBackgroundView();
    UIKit::UILabel& titleLabel();
    // The picture of `data` when it decodes, else the loading picture.
    void reload(const RIRavaRodidirov::ARModel& model, const std::optional<Foundation::Data>& data);
    std::string className() const override { return "ARListCollectionViewCell"; }

private:
    void configure();
    std::optional<RIRavaRodidirov::ARModel> m_model;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UIView> m_iconBackgroundView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

}  // namespace plexora
