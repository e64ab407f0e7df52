#pragma once
// A media value shown as a picture in the compact view mode: an image
// field's photo, a signature. The picture sits in a thin-bordered frame, at
// most 180 points high (60 in the fixed-ratio state), with the upload
// progress along its bottom and the inline loader beside it.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaImageCell : public MediaFieldCell {
public:
    MediaImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaImageCell() override;

    const std::shared_ptr<UIKit::UIImageView>& mediaImageView() const { return m_mediaImageView; }

    void reload() override;
    using DefaultProtocol::reload;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "MediaImageCell"; }

protected:
    UIKit::UIView* dimmedView() const override;

private:
    void configureMediaImageView();

    std::shared_ptr<UIKit::UIImageView> m_mediaImageView;
};

}  // namespace plexora
