/*
 * Shows a URL's address as centred text under a Done button. Loading the view creates both
 * subviews, and each layout pass then places them, so layout relies on loading having run first. A
 * tap on Done dismisses the controller and afterwards tells the delegate, which is held weakly and
 * may be gone by then.
 */
#include "SafariServices/SFSafariViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace SafariServices {

using namespace UIKit;

SFSafariViewControllerDelegate::~SFSafariViewControllerDelegate() = default;
void SFSafariViewControllerDelegate::safariViewControllerDidFinish(SFSafariViewController&) {}

SFSafariViewController::SFSafariViewController(Foundation::URL url) : m_url(std::move(url)) {}

SFSafariViewController::SFSafariViewController(Foundation::URL url, Configuration configuration)
    : m_url(std::move(url)), m_configuration(configuration) {}

SFSafariViewController::~SFSafariViewController() = default;

void SFSafariViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemBackground());
    m_addressLabel = std::make_shared<UILabel>();
    m_addressLabel->setText(m_url.absoluteString());
    m_addressLabel->setTextAlignment(NSTextAlignment::center);
    m_addressLabel->setNumberOfLines(0);
    m_addressLabel->setFont(UIFont::systemFont(15));
    m_addressLabel->setAccessibilityIdentifier("Browser Address");
    view()->addSubview(m_addressLabel);
    m_doneButton = UIButton::button(UIButtonType::system);
    m_doneButton->setTitle("Done");
    // The controller owns the button and the button owns this handler, so a strong reference here
    // would form a cycle that keeps both alive.
    m_doneButton->addHandler(
        Base::weakCallback(weakAs<SFSafariViewController>(), &SFSafariViewController::donePressed),
        UIControlEvents::touchUpInside);
    view()->addSubview(m_doneButton);
}

void SFSafariViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    m_doneButton->setFrame({16, 44, 80, 44});
    // Leaves 16 points on either side: a view 390 wide gives a label 358 wide. The button ends at
    // y = 88, above the label's 100.
    m_addressLabel->setFrame({16, 100, bounds.size.width - 32, 60});
}

void SFSafariViewController::donePressed() {
    // Dismissing may release the last outside owner, yet the delegate call below still uses this
    // object.
    auto keep = sharedController();
    dismiss(true);
    if (auto delegate = m_delegate.lock()) delegate->safariViewControllerDidFinish(*this);
}

}  // namespace SafariServices
