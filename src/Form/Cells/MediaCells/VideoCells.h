#pragma once
// A video field's stored video. The classic cell (compact mode) shows the
// thumbnail, at most 180 points tall, under a dimmed play symbol, and a tap
// asks for the field's video actions. The modern cell (regular mode) shows
// a 310 by 195 point card: the thumbnail with a dark gradient behind the
// length ("01:05") at its bottom and another behind the remove button in
// its top-right corner; a tap asks to play the video, the button to remove
// it. Both run the upload progress along the thumbnail's bottom.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class VideoViewModel;
struct RecordLimit;

// The modern card's length: minutes and seconds, two digits at least each
// ("125:00" past an hour); empty without a length.
std::string videoLengthText(const std::optional<RecordLimit>& length);

class VideoCell : public MediaFieldCell {
public:
    VideoCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~VideoCell() override;

    const VideoViewModel* videoViewModel() const;
    const std::shared_ptr<UIKit::UIImageView>& videoImageView() const { return m_videoImageView; }
    const std::shared_ptr<UIKit::UIImageView>& videoPlayImageView() const { return m_videoPlayImageView; }

    void reload() override;
    using DefaultProtocol::reload;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "VideoCell"; }

protected:
    UIKit::UIView* dimmedView() const override;

private:
    void configureVideoImageView();

    std::shared_ptr<UIKit::UIImageView> m_videoImageView;
    std::shared_ptr<UIKit::UIImageView> m_videoPlayImageView;
};

class VideoModernCell : public MediaFieldCell {
public:
    VideoModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~VideoModernCell() override;

    const VideoViewModel* videoViewModel() const;
    const std::shared_ptr<UIKit::UIImageView>& videoImageView() const { return m_videoImageView; }
    const std::shared_ptr<UIKit::UILabel>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<UIKit::UIButton>& removeButton() const { return m_removeButton; }
    const std::shared_ptr<UIKit::CAGradientLayer>& gradientLayer() const { return m_gradientLayer; }
    const std::shared_ptr<UIKit::CAGradientLayer>& removeButtonGradientLayer() const {
        return m_removeButtonGradientLayer;
    }

    void reload() override;
    using DefaultProtocol::reload;
    void layoutSubviews() override;
    void updateSemanticContent() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "VideoModernCell"; }

protected:
    UIKit::UIView* dimmedView() const override;
    UIKit::UIButton* removeButtonView() const override { return m_removeButton.get(); }
    // Clears the error and asks to play the video.
    void focusEnabled() override;

private:
    void configureVideoModernView();
    // The gradients cover the thumbnail whatever its size.
    void reloadGradientFrame();

    std::shared_ptr<UIKit::UIImageView> m_videoImageView;
    std::shared_ptr<UIKit::UILabel> m_durationLabel;
    std::shared_ptr<UIKit::UIImageView> m_durationImageView;
    std::shared_ptr<UIKit::CAGradientLayer> m_gradientLayer;
    std::shared_ptr<UIKit::UIButton> m_removeButton;
    std::shared_ptr<UIKit::CAGradientLayer> m_removeButtonGradientLayer;
};

}  // namespace plexora
