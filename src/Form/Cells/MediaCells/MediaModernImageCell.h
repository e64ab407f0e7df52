#pragma once
// A media value shown as a picture in the regular view mode: an image
// field's photo on a 310 by 195 point card with a thin border, and (the
// signature variant) a drawn signature on a white card that follows the
// picture's one-to-three shape. The remove button sits in the card's
// top-right corner, the loader spins in its place while the field loads,
// the upload progress runs along the card's bottom. A tap asks to show the
// value, the remove button asks to delete it; the manager of the field's
// kind decides what happens.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaModernImageCell : public MediaFieldCell {
public:
    MediaModernImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaModernImageCell() override;

    const std::shared_ptr<UIKit::UIView>& mediaBackGroundView() const { return m_mediaBackGroundView; }
    const std::shared_ptr<UIKit::UIImageView>& mediaImageView() const { return m_mediaImageView; }
    const std::shared_ptr<UIKit::UIButton>& removeButton() const { return m_removeButton; }

    void reload() override;
    using DefaultProtocol::reload;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "MediaModernImageCell"; }

protected:
    // What the signature card does differently.
    struct Look {
        std::optional<UIKit::UIColor> cardFill;
        std::optional<UIKit::UIColor> removeTint;
        bool signature = false;
    };
    MediaModernImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier, Look look);

    UIKit::UIView* dimmedView() const override;
    UIKit::UIButton* removeButtonView() const override { return m_removeButton.get(); }
    // Clears the error and asks to show the value.
    void focusEnabled() override;

private:
    void configureMediaImageView(bool signature);

    std::shared_ptr<UIKit::UIView> m_mediaBackGroundView;
    std::shared_ptr<UIKit::UIImageView> m_mediaImageView;
    std::shared_ptr<UIKit::UIButton> m_removeButton;
};

class MediaModernSignatureCell final : public MediaModernImageCell {
public:
    MediaModernSignatureCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaModernSignatureCell() override;
    std::string className() const override { return "MediaModernSignatureCell"; }
};

}  // namespace plexora
