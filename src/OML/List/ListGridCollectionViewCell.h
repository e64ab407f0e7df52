#pragma once
// One record of a list element: the list's template panel built afresh and
// its texts replaced by the record's values, as wide as its grid column.

#include "OMLKit/Page.h"
#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class ListGridCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "ListGridCollectionViewCell";

    explicit ListGridCollectionViewCell(std::string reuseIdentifier = {});
    ~ListGridCollectionViewCell() override;

    const std::shared_ptr<UIKit::UIView>& panelView() const { return m_panelView; }
    const std::optional<OMLKit::PageListRecord>& data() const { return m_data; }
    void setData(std::optional<OMLKit::PageListRecord> data) { m_data = std::move(data); }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& widthConstraint();

    void setPanel(const OMLKit::PagePanel& panel);
    // Shows another record in the panel already built.
    void reload(const OMLKit::PageListRecord& data);
    // Each text of the panel shows the record's value under the text's own
    // value as the key (empty for a missing key or a value not a text).
    void iterateSubviewsAndSetValue(UIKit::UIView& view);

    UIKit::UICollectionViewLayoutAttributes preferredLayoutAttributesFitting(
        const UIKit::UICollectionViewLayoutAttributes& attributes) override;
    std::string className() const override { return "ListGridCollectionViewCell"; }

private:
    std::shared_ptr<UIKit::UIView> m_panelView;
    std::optional<OMLKit::PageListRecord> m_data;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
};

}  // namespace plexora
