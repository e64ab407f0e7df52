#pragma once
// An empty image, file or video field in the regular view mode: one
// rounded button per way of adding a value the field allows (camera,
// files, photos, link, scribbler, scanner), icon-only side by side, or a
// single wide one with its text. A button asks the form to start that
// input; a tap elsewhere does nothing but tell a disabled field so.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

namespace plexora {

class MediaInputButton final : public UIKit::UIButton {
public:
    explicit MediaInputButton(bool expanded);
    ~MediaInputButton() override;

    MediaInputType type = MediaInputType::camera;
    bool expanded() const { return m_expanded; }
    const std::shared_ptr<UIKit::UIImageView>& iconImageView();
    const std::shared_ptr<UIKit::UILabel>& textLabel();

    void configure();
    // The icon (and text) of the current type.
    void update();
    void tintColorDidChange() override;
    void setEnabled(bool enabled) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "MediaInputButton"; }

private:
    void reloadColors();

    bool m_expanded;
    std::shared_ptr<UIKit::UIImageView> m_iconImageView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

struct MediaModernPlaceHolderHelper {
    MediaModernPlaceHolderHelper() = delete;
    // The number after the identifier's last "_"; 0 without one.
    static int count(const std::optional<std::string>& reuseIdentifier);
};

class MediaModernPlaceHolderCell final : public MediaFieldCell {
public:
    MediaModernPlaceHolderCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaModernPlaceHolderCell() override;

    const std::shared_ptr<UIKit::UIStackView>& mediaStackView() const { return m_mediaStackView; }

    void buttonTapped(MediaInputButton& sender);
    void reload() override;
    using DefaultProtocol::reload;
    // Every button greys or takes its tint again; the row keeps its opacity.
    void enable() override;
    void disable() override;
    std::string className() const override { return "MediaModernPlaceHolderCell"; }

protected:
    UIKit::UIView* dimmedView() const override { return nullptr; }
    // A tap outside the buttons only tells a disabled field so.
    void focusEnabled() override {}

private:
    void configureMediaPlaceHolderContentView();
    void configureMediaStackView();
    void setButtonsEnabled(bool enabled);

    std::shared_ptr<UIKit::UIStackView> m_mediaStackView;
};

}  // namespace plexora
