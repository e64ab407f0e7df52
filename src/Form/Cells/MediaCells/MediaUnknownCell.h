#pragma once
// A media value shown by its file name in the compact view mode: a file
// field's stored document, and any media value that cannot be shown in its
// own kind's cell. The name sits centred in a filled box, the upload
// progress runs along the box's bottom, the inline loader beside it.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaUnknownCell : public MediaFieldCell {
public:
    MediaUnknownCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaUnknownCell() override;

    const std::shared_ptr<UIKit::UIView>& mediaBackGroundView() const { return m_mediaBackGroundView; }
    const std::shared_ptr<UIKit::UILabel>& mediaLabel() const { return m_mediaLabel; }

    void reload() override;
    using DefaultProtocol::reload;
    std::string className() const override { return "MediaUnknownCell"; }

protected:
    // The name greys when disabled; the box keeps its opacity.
    UIKit::UIView* dimmedView() const override { return nullptr; }
    UIKit::UILabel* dimmedLabel() const override { return m_mediaLabel.get(); }

private:
    void configureFileUploadContentView();

    std::shared_ptr<UIKit::UIView> m_mediaBackGroundView;
    std::shared_ptr<UIKit::UILabel> m_mediaLabel;
};

}  // namespace plexora
