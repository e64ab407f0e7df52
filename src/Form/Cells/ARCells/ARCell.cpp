/*
 * Shows an AR field's chosen model as a thumbnail with a name strip, in a compact or a modern form
 * fixed at construction. The constructor makes the views both forms share, lets one of the two
 * build methods place them, then adds the constraints common to both. reload fills the views from
 * the view model and asks the delegate for the thumbnail. Taps and removal also go out to the
 * delegate. The remove button exists only in the modern form, so the loader methods, which serve
 * both, test for it.
 */
#include "Form/Cells/ARCells/ARCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/Data.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"

namespace plexora {

namespace {

// This makes 15 points, used by the constructor and again by reload, so a refreshed cell keeps its
// text size.
constexpr double kARLabelFontSize = 3 + 12;

std::shared_ptr<UIKit::UIImage> arFrameworkImage(const char* name) {
    return UIKit::UIImage::named(name, frameworkBundle());
}

std::shared_ptr<UIKit::UIView> arPlainView() {
    auto view = UIKit::UIView::make(UIKit::CGRect{});
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

std::shared_ptr<UIKit::UIImageView> makeARImageView(std::shared_ptr<UIKit::UIImage> image) {
    auto view = UIKit::UIView::make<UIKit::UIImageView>(std::move(image));
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    return view;
}

}  // namespace

ARCell::ARCell(bool modern, UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_modern(modern) {
    m_arContentView = arPlainView();
    m_arImageView = makeARImageView(arFrameworkImage("ic_image_template"));
    m_arImageView->setUserInteractionEnabled(true);
    m_arImageView->setClipsToBounds(true);
    m_arImageView->setBackgroundColor(FormARColorConstants::arModelBgColor());
    m_arLabelBackground = arPlainView();
    m_arLabelBackground->setBackgroundColor(FormARColorConstants::arCellLabelBackgroundColor());
    m_arLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_arLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_arLabel->setNumberOfLines(0);
    m_arLabel->setFont(FontManager::shared().customFont(kARLabelFontSize, UIKit::UIFontWeight::regular));
    m_arLabel->setTextColor(FormColorConstants::textColor());
    m_arHasAnnotationView = makeARImageView(arFrameworkImage("ic_has_annotation"));
    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    loader->setHidden(true);
    m_arLabelBackground->addSubview(m_arLabel);
    m_arLabelBackground->addSubview(m_arHasAnnotationView);

    // The build method has to run before the constraints below: it puts the error label into the
    // content view, and a constraint between two views needs them in one hierarchy when it is
    // activated.
    if (modern)
        buildModern();
    else
        buildCompact();
    const auto& content = m_arContentView;
    makeMessageLineConstraints(*errorLabel(), *content);
    const auto& strip = m_arLabelBackground;
    // The name gets what the fixed parts leave: in a strip 310 points wide, 310 - 14 - 5 - 18 - 14
    // = 259. A hidden badge still takes its 18 points, so the name wraps the same with or without
    // annotations. The label's height plus 28 gives the strip's height.
    activateConstraints({
        {m_arLabel->leadingAnchor().constraintEqualTo(strip->leadingAnchor(), 14)},
        verticalEdgesEqual(*m_arLabel, *strip, 14),
        {m_arLabel->trailingAnchor().constraintEqualTo(m_arHasAnnotationView->leadingAnchor(), -5),
         m_arHasAnnotationView->trailingAnchor().constraintEqualTo(strip->trailingAnchor(), -14),
         m_arHasAnnotationView->centerYAnchor().constraintEqualTo(m_arLabel->centerYAnchor()),
         m_arHasAnnotationView->widthAnchor().constraintEqualToConstant(18),
         m_arHasAnnotationView->heightAnchor().constraintEqualTo(m_arHasAnnotationView->widthAnchor())},
    });
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

void ARCell::buildCompact() {
    const auto& content = m_arContentView;
    const auto& image = m_arImageView;
    const auto& loader = loaderImageView();
    image->layer().setCornerRadius(2);
    image->layer().setBorderWidth(1);
    image->layer().setBorderColor(FormMediaColorConstants::mediaBorderColor());
    for (const auto& view :
         std::initializer_list<std::shared_ptr<UIKit::UIView>>{image, errorLabel(), loader})
        content->addSubview(view);
    // The strip is a child of the thumbnail here, so it is clipped to the rounded corners and
    // fades along with it in disable().
    image->addSubview(m_arLabelBackground);
    // The thumbnail narrows by the loader's width while it turns.
    makeLoaderConstraints();
    // The strip sits on the bottom edge and grows upwards with the name, at most to the middle: 90
    // of the 180 points, which leaves 62 for the text.
    activateConstraints({
        {image->heightAnchor().constraintEqualToConstant(180)},
        compactCardConstraints(*content, *image, *errorLabel(), 10),
        horizontalEdgesEqual(*m_arLabelBackground, *image),
        {m_arLabelBackground->bottomAnchor().constraintEqualTo(image->bottomAnchor()),
         m_arLabelBackground->topAnchor().constraintGreaterThanOrEqualTo(image->centerYAnchor())},
    });
}

void ARCell::buildModern() {
    const auto& content = m_arContentView;
    const auto& image = m_arImageView;
    const auto& loader = loaderImageView();
    m_arBackGroundView = arPlainView();
    const auto& box = m_arBackGroundView;
    box->layer().setCornerRadius(5);
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(FormMediaColorConstants::mediaModernBorderColor());
    box->setClipsToBounds(true);
    box->setBackgroundColor(FormARColorConstants::arModelBgColor());
    m_removeButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    m_removeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_removeButton->setImage(arFrameworkImage("ic_media_remove"));
    m_removeButton->setTintColor(FormColorConstants::arrowTintColor());
    m_removeButton->setAccessibilityIdentifier("ar_remove");
    m_removeButton->setAccessibilityLabel(KQLocalizedString("ui.label.remove"));
    // The action holds a bare this, as an owning pointer would make a cycle: the cell owns the
    // button and the button its action. It must not run after the cell is gone.
    m_removeButton->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { remove(); }),
        UIKit::UIControlEvents::touchUpInside);
    const auto& tip = toolTipButton();
    content->addSubview(box);
    content->addSubview(errorLabel());
    content->addSubview(tip);
    // The strip goes in last, so it is drawn over the thumbnail. Here it is the box, not the
    // thumbnail, that clips it.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             image, loader, m_removeButton, m_arLabelBackground})
        box->addSubview(view);
    makeLoaderConstraints();
    // The thumbnail is centred in the box and ends where the 44-point button begins, so it gives
    // up the same width on both sides: 310 - 2 * 44 = 222 points, from 44 to 266. The loader is
    // centred on the button, whose place it takes while loading.
    activateConstraints({
        verticalEdgesEqual(*image, *box),
        {image->leadingAnchor().constraintGreaterThanOrEqualTo(box->leadingAnchor()),
         image->trailingAnchor().constraintEqualTo(m_removeButton->leadingAnchor()),
         image->centerXAnchor().constraintEqualTo(box->centerXAnchor()),
         m_removeButton->topAnchor().constraintEqualTo(box->topAnchor()),
         m_removeButton->trailingAnchor().constraintEqualTo(box->trailingAnchor()),
         m_removeButton->widthAnchor().constraintEqualToConstant(44),
         m_removeButton->heightAnchor().constraintEqualTo(m_removeButton->widthAnchor()),
         box->topAnchor().constraintEqualTo(content->topAnchor(), 15),
         box->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
         box->trailingAnchor().constraintLessThanOrEqualTo(tip->leadingAnchor(), -15),
         box->bottomAnchor().constraintEqualTo(errorLabel()->topAnchor(), -15)},
        sizeEqualToConstant(*box, {310, 195}),
        horizontalEdgesEqual(*errorLabel(), *image, 5),
        centersEqual(*loader, *m_removeButton),
        {loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         tip->topAnchor().constraintEqualTo(image->topAnchor()),
         tip->trailingAnchor().constraintEqualTo(content->trailingAnchor())},
        horizontalEdgesEqual(*m_arLabelBackground, *box),
        {m_arLabelBackground->bottomAnchor().constraintEqualTo(box->bottomAnchor()),
         m_arLabelBackground->topAnchor().constraintGreaterThanOrEqualTo(box->topAnchor())},
    });
}

ARCell::~ARCell() = default;

const ARViewModel* ARCell::arViewModel() const {
    return viewModel().as<ARViewModel>();
}

void ARCell::reload() {
    const auto* ar = arViewModel();
    if (!ar) return;
    // Asked on every reload: the thumbnail replaces the template once it has arrived.
    std::shared_ptr<UIKit::UIImage> thumbnail;
    if (auto owner = delegate())
        if (const auto data = owner->downloadARThumbnail(*ar)) thumbnail = UIKit::imageWithData(*data);
    // The image is set either way, so a cell reused for another field does not go on showing the
    // earlier thumbnail. The template stands in when there is no delegate, no data yet or data
    // that gives no image.
    m_arImageView->setImage(thumbnail ? thumbnail : arFrameworkImage("ic_image_template"));
    m_arLabel->setText(ar->model ? ar->model->name : std::string());
    m_arLabel->setFont(FontManager::shared().customFont(kARLabelFontSize, UIKit::UIFontWeight::regular));
    m_arHasAnnotationView->setHidden(ar->annotation.empty());
    m_arImageView->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    updateSemanticContent();
}

void ARCell::showLoader() {
    // In the modern cell the loader and the button share one spot, so the button goes before the
    // loader is shown, and hideLoader brings it back only after the loader's turn is over.
    if (m_removeButton) m_removeButton->setHidden(true);
    FieldCell::showLoader();
}

void ARCell::hideLoader() {
    FieldCell::hideLoader();
    if (m_removeButton) m_removeButton->setHidden(false);
}

void ARCell::updateSemanticContent() {
    m_arLabel->setTextAlignment(leftAlignment());
    errorLabel()->setTextAlignment(leftAlignment());
}

void ARCell::enable() {
    m_arImageView->setAlpha(1);
    updateAccessoryColor();
}

void ARCell::disable() {
    // Only the thumbnail is dimmed. The compact strip lies inside it and fades too; the modern
    // strip lies in the box and stays at full strength. DisableMode::special keeps full opacity.
    m_arImageView->setAlpha(disableMode() == DisableMode::special ? 1 : 0.4);
    updateAccessoryColor();
}

void ARCell::focusEnabled() {
    // The error is cleared first, so this happens even when there is no delegate to take the tap.
    setError(std::nullopt);
    auto owner = delegate();
    if (!owner) return;
    if (m_modern)
        owner->arOutputTapped(viewModel(), AROutputType::edit, m_arContentView);
    else
        owner->tapped(viewModel(), m_arContentView);
}

void ARCell::remove() {
    // A disabled field says so rather than losing its model.
    if (viewModel() && viewModel()->shouldDisableDisplay()) {
        focus();
        return;
    }
    auto owner = delegate();
    if (!owner) return;
    std::shared_ptr<UIKit::UIView> source;
    // The button's image is handed over as the source view, with the whole button as the fallback.
    // The button itself must exist, so this method is for the modern cell only.
    if (auto* image = m_removeButton->imageView()) source = image->sharedView();
    owner->arOutputTapped(viewModel(), AROutputType::delete_, source ? source : m_removeButton);
}

std::vector<std::string> ARCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    // The model entry is present even when no model is set, as "model="; the two after it appear
    // only when they apply.
    attributes.push_back("model=" + m_arLabel->text());
    if (!m_arHasAnnotationView->isHidden()) attributes.push_back("annotated");
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installARCells() {
    for (bool modern : {false, true}) {
        // Both forms are registered under the names className() returns for them. modern is
        // captured by value, because the factory can run after the loop variable is gone.
        FieldCellClasses::install({modern ? "ARModernCell" : "ARCell",
                                   [modern](UIKit::UITableViewCellStyle style, const std::string& id) {
                                       return std::static_pointer_cast<UIKit::UITableViewCell>(
                                           std::make_shared<ARCell>(modern, style, id));
                                   }});
    }
}

}  // namespace plexora
