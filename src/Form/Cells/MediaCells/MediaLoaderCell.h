#pragma once
// The row of a media field whose value is being fetched, in both view
// modes: the field's title and a spinner where the value will show. It
// takes no taps (not even the disabled reaction) and shows no error.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaLoaderCell : public FieldCell {
public:
    MediaLoaderCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaLoaderCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_mediaLoaderContentView; }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }

    // Restarts the spinner: a reused cell always spins.
    void reload() override;
    using DefaultProtocol::reload;
    void focus() override {}
    void updateAccessory() override {}
    void updateAccessoryColor() override {}
    void showLoader() override {}
    void hideLoader() override {}
    void enable() override {}
    void disable() override {}
    void updateSemanticContent() override {}
    std::string className() const override { return "MediaLoaderCell"; }

private:
    std::shared_ptr<UIKit::UIView> m_mediaLoaderContentView;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
};

}  // namespace plexora
