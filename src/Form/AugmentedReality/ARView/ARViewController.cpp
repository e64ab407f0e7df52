#include "Form/AugmentedReality/ARView/ARViewController.h"

#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

ARViewControllerDelegate::~ARViewControllerDelegate() = default;
void ARViewControllerDelegate::arViewControllerDidSelectModel(ARViewController&,
                                                              const RIRavaRodidirov::ARModel&,
                                                              const std::vector<RIRavaRodidirov::ARTag>&) {}

ARViewController::ARViewController(RIRavaRodidirov::ARModel model, ARViewMode viewMode, bool shouldAnnotate,
                                   std::weak_ptr<ARViewControllerDelegate> delegate,
                                   std::shared_ptr<UIKit::UIView> embeddedView,
                                   std::shared_ptr<UIKit::UIViewController> embeddedViewController,
                                   std::optional<ARUserInfo> userInfo)
    : m_model(std::move(model)),
      m_viewMode(viewMode),
      m_shouldAnnotate(shouldAnnotate),
      m_delegate(std::move(delegate)),
      m_embeddedView(std::move(embeddedView)),
      m_embeddedViewController(std::move(embeddedViewController)),
      m_userInfo(std::move(userInfo)) {}

ARViewController::~ARViewController() = default;

void ARViewController::record(std::string call) {
    m_calls.push_back(std::move(call));
    if (m_status) m_status->setText(m_model.name + "\n" + std::to_string(m_tags.size()) + " tags");
}

void ARViewController::addTag(RIRavaRodidirov::ARTag tag) {
    if (!m_shouldAnnotate || m_viewMode != ARViewMode::write) return;
    m_tags.push_back(std::move(tag));
    record("tag added");
}

void ARViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(UIKit::UIColor::black());
    m_status = UIKit::UIView::make<UIKit::UILabel>();
    m_status->setTextColor(UIKit::UIColor::white());
    m_status->setNumberOfLines(0);
    m_status->setTextAlignment(UIKit::NSTextAlignment::center);
    m_status->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(m_status);
    const auto guide = root->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        m_status->centerYAnchor().constraintEqualTo(guide->centerYAnchor()),
        m_status->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 16),
        m_status->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -16),
    });
    m_status->setText(m_model.name);
    auto self = std::static_pointer_cast<ARViewController>(sharedController());
    auto doneItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
    doneItem->setTarget(self, &ARViewController::done);
    navigationItem().setRightBarButtonItem(doneItem);
}

void ARViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    loadModel();
}

// The asset and the tags, asked once.
void ARViewController::loadModel() {
    if (m_loaded) return;
    m_loaded = true;
    auto owner = m_delegate.lock();
    if (!owner) return;
    std::weak_ptr<ARViewController> weak = std::static_pointer_cast<ARViewController>(sharedController());
    record("asset asked");
    owner->arViewControllerDownloadAssetForModel(
        *this, m_model, [weak](RIRavaRodidirov::Result<Foundation::Data> asset) {
            if (auto self = weak.lock())
                self->record(asset ? "asset " + std::to_string(asset.value().count()) + " bytes"
                                   : "asset failed");
        });
    record("details asked");
    owner->arViewControllerDetailsForModel(
        *this, m_model, [weak](RIRavaRodidirov::Result<ARModelTagsAndDetails> details) {
            auto self = weak.lock();
            if (!self) return;
            if (!details) return self->record("details failed");
            self->m_tags = details.value().tags;
            self->record("details " + std::to_string(self->m_tags.size()) + " tags");
        });
}

void ARViewController::done() {
    if (m_viewMode == ARViewMode::write)
        if (auto owner = m_delegate.lock())
            return owner->arViewControllerDidSelectModel(*this, m_model, m_tags);
    dismiss(true);
}

}  // namespace plexora
