#include "Form/Cells/MediaCells/MediaModernPlaceHolderCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <charconv>

namespace plexora {

namespace {

struct MediaInputLook {
    const char* icon;
    const char* text;
    bool literal;
};

MediaInputLook mediaInputLook(MediaInputType type) {
    switch (type) {
        case MediaInputType::camera:
            return {"ic_input_camera", "form.media.camera", false};
        case MediaInputType::files:
            return {"ic_input_files", "form.media.files", false};
        case MediaInputType::gallery:
            return {"ic_input_photos", "form.media.gallery", false};
        case MediaInputType::link:
            return {"ic_input_link", "form.media.link", false};
        case MediaInputType::scribbler:
            return {"ic_input_scribbler", "Scribbler", true};
        case MediaInputType::scanner:
            return {nullptr, "Document Scanner", true};
    }
    return {nullptr, "", true};
}

// The button lives in the cell, so it finds the cell through its superviews.
void inputButtonTapped(UIKit::UIControl& control) {
    auto* button = dynamic_cast<MediaInputButton*>(&control);
    if (!button) return;
    for (auto* view = button->superview(); view; view = view->superview()) {
        if (auto* cell = dynamic_cast<MediaModernPlaceHolderCell*>(view)) return cell->buttonTapped(*button);
    }
}

}  // namespace

// --- The input button ------------------------------------------------------------------

MediaInputButton::MediaInputButton(bool expanded) : m_expanded(expanded) {}
MediaInputButton::~MediaInputButton() = default;

const std::shared_ptr<UIKit::UIImageView>& MediaInputButton::iconImageView() {
    if (!m_iconImageView) {
        m_iconImageView = UIKit::UIView::make<UIKit::UIImageView>();
        m_iconImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_iconImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_iconImageView->setTintColor(tintColor());
    }
    return m_iconImageView;
}

const std::shared_ptr<UIKit::UILabel>& MediaInputButton::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setTextColor(tintColor());
    }
    return m_textLabel;
}

void MediaInputButton::configure() {
    const auto& icon = iconImageView();
    addSubview(icon);
    if (m_expanded) {
        const auto& label = textLabel();
        addSubview(label);
        UIKit::NSLayoutConstraint::activate({
            icon->leadingAnchor().constraintEqualTo(leadingAnchor(), 20),
            icon->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), 9),
            icon->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -9),
            icon->centerYAnchor().constraintEqualTo(centerYAnchor()),
            icon->widthAnchor().constraintEqualToConstant(20),
            icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
            label->centerYAnchor().constraintEqualTo(centerYAnchor()),
            label->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), 9),
            label->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -9),
            label->trailingAnchor().constraintEqualTo(trailingAnchor(), -20),
            label->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 10),
        });
    } else {
        activateConstraints({
            centersEqual(*icon, *this),
            {icon->widthAnchor().constraintEqualToConstant(20),
             icon->heightAnchor().constraintEqualTo(icon->widthAnchor())},
        });
    }
    setBackgroundColor(FormMediaColorConstants::mediaModernPlaceholderColor());
    layer().setCornerRadius(19.5);
    setClipsToBounds(true);
    update();
}

void MediaInputButton::update() {
    const auto look = mediaInputLook(type);
    // The icon alone (a tablet's row of inputs) is named for the one who cannot see it, and for scripts.
    const std::string name = look.literal ? std::string(look.text) : KQLocalizedString(look.text);
    setAccessibilityLabel(name);
    std::string key = look.text;
    if (key.rfind("form.media.", 0) == 0) key.erase(0, 11);
    setAccessibilityIdentifier("Media input: " + key);
    if (m_expanded) {
        const auto& label = textLabel();
        label->setText(name);
        label->setFont(
            FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::medium));
    }
    std::shared_ptr<UIKit::UIImage> image = look.icon ? UIKit::UIImage::named(look.icon, frameworkBundle())
                                                      : UIKit::UIImage::systemNamed("doc.text.viewfinder");
    if (image) image = image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
    iconImageView()->setImage(std::move(image));
    reloadColors();
}

void MediaInputButton::tintColorDidChange() {
    UIButton::tintColorDidChange();
    reloadColors();
}

void MediaInputButton::setEnabled(bool enabled) {
    UIButton::setEnabled(enabled);
    reloadColors();
}

void MediaInputButton::reloadColors() {
    const std::optional<UIKit::UIColor> color = isEnabled() ? std::optional<UIKit::UIColor>(tintColor())
                                                            : FormColorConstants::normalDisabledTextColor();
    iconImageView()->setTintColor(color);
    if (m_expanded && color) textLabel()->setTextColor(*color);
}

std::vector<std::string> MediaInputButton::debugAttributes() const {
    auto attributes = UIButton::debugAttributes();
    if (m_iconImageView && m_iconImageView->image())
        attributes.push_back("icon=" + m_iconImageView->image()->name());
    return attributes;
}

// --- The cell ------------------------------------------------------------------------------

int MediaModernPlaceHolderHelper::count(const std::optional<std::string>& reuseIdentifier) {
    if (!reuseIdentifier) return 0;
    const auto underscore = reuseIdentifier->rfind('_');
    const std::string last =
        underscore == std::string::npos ? *reuseIdentifier : reuseIdentifier->substr(underscore + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), value);
    if (error != std::errc() || end != last.data() + last.size() || value < 0) return 0;
    return value;
}

MediaModernPlaceHolderCell::MediaModernPlaceHolderCell(UIKit::UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, false),
      m_mediaStackView(UIKit::UIView::make<UIKit::UIStackView>()) {
    configureMediaPlaceHolderContentView();
    configureMediaStackView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaModernPlaceHolderCell::~MediaModernPlaceHolderCell() = default;

void MediaModernPlaceHolderCell::configureMediaPlaceHolderContentView() {
    const auto& content = m_mediaContentView;
    const auto& stack = m_mediaStackView;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    stack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    stack->setSpacing(15);
    content->addSubview(stack);
    content->addSubview(loader);
    content->addSubview(error);
    content->addSubview(toolTip);

    makeAccessoryConstraints();

    activateConstraints({
        {stack->topAnchor().constraintEqualTo(content->topAnchor(), 15),
         stack->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
         stack->bottomAnchor().constraintEqualTo(error->topAnchor(), -15),
         stack->trailingAnchor().constraintLessThanOrEqualTo(loader->leadingAnchor(), -5),
         stack->heightAnchor().constraintEqualToConstant(40)},
        horizontalEdgesEqual(*error, *stack),
        {loader->centerYAnchor().constraintEqualTo(stack->centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
         toolTip->centerYAnchor().constraintEqualTo(stack->centerYAnchor())},
    });
}

void MediaModernPlaceHolderCell::configureMediaStackView() {
    const int count = MediaModernPlaceHolderHelper::count(reuseIdentifier());
    for (int i = 0; i < count; ++i) {
        auto button = UIKit::UIView::make<MediaInputButton>(count == 1);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->configure();
        button->addHandler(inputButtonTapped, UIKit::UIControlEvents::touchUpInside);
        m_mediaStackView->addArrangedSubview(button);
        // Several inputs share the row as 60-point icons; one shows its text.
        if (count > 1) button->widthAnchor().constraintEqualToConstant(60)->setActive(true);
    }
}

void MediaModernPlaceHolderCell::reload() {
    if (const auto* media = mediaViewModel()) {
        const auto& types = media->mediaInputTypes;
        const auto& buttons = m_mediaStackView->arrangedSubviews();
        for (std::size_t i = 0; i < buttons.size() && i < types.size(); ++i) {
            if (auto* button = dynamic_cast<MediaInputButton*>(buttons[i].get())) {
                button->type = types[i];
                button->update();
            }
        }
    }
    updateSemanticContent();
}

void MediaModernPlaceHolderCell::setButtonsEnabled(bool enabled) {
    for (const auto& view : m_mediaStackView->arrangedSubviews())
        if (auto* button = dynamic_cast<MediaInputButton*>(view.get())) button->setEnabled(enabled);
}

void MediaModernPlaceHolderCell::enable() {
    setButtonsEnabled(true);
    updateAccessoryColor();
}

void MediaModernPlaceHolderCell::disable() {
    setButtonsEnabled(false);
    updateAccessoryColor();
}

void MediaModernPlaceHolderCell::buttonTapped(MediaInputButton& sender) {
    const auto& field = viewModel();
    auto owner = delegate();
    if (field && field->shouldDisableDisplay()) {
        showDisabledFieldAlert(field, owner.get(), owner ? owner->viewMode() : FormViewMode::compact);
        return;
    }
    if (owner) owner->mediaInputTapped(field, sender.type, sender.sharedView());
}

}  // namespace plexora
