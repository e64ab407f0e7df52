#pragma once
// An empty media field: its prompt ("Tap to add photo", …) with a
// disclosure arrow; a tap asks the form to open the field's input. While an
// input is being processed the inline loader takes the arrow's place. The
// tool-tip button's trailing edge follows exactly one of the loader, the
// arrow or the content's edge.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaPlaceHolderCell : public MediaFieldCell {
public:
    MediaPlaceHolderCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaPlaceHolderCell() override;

    const std::shared_ptr<UIKit::UILabel>& mediaPlaceHolderLabel() const { return m_mediaPlaceHolderLabel; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrowImageView; }

    void reload() override;
    using DefaultProtocol::reload;
    void enable() override;
    void disable() override;
    void updateSemanticContent() override;
    std::string className() const override { return "MediaPlaceHolderCell"; }

protected:
    UIKit::UIView* dimmedView() const override { return nullptr; }

private:
    void configureMediaPlaceHolderContentView();

    std::shared_ptr<UIKit::UILabel> m_mediaPlaceHolderLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
};

}  // namespace plexora
