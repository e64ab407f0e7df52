#pragma once
// The in-app browser: a page at a URL with a Done button. Headless, nothing
// is fetched: the page's address stands for it, and whether reader mode was
// asked for is kept for whoever looks.

#include "Foundation/URL.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace SafariServices {

class SFSafariViewController;

class SFSafariViewControllerDelegate {
public:
    virtual ~SFSafariViewControllerDelegate();
    // Done was tapped and the browser went away.
    virtual void safariViewControllerDidFinish(SFSafariViewController& controller);
};

class SFSafariViewController : public UIKit::UIViewController {
public:
    struct Configuration {
        bool entersReaderIfAvailable = false;
    };

    explicit SFSafariViewController(Foundation::URL url);
    SFSafariViewController(Foundation::URL url, Configuration configuration);
    ~SFSafariViewController() override;

    const Foundation::URL& url() const { return m_url; }
    const Configuration& configuration() const { return m_configuration; }
    std::shared_ptr<SFSafariViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SFSafariViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Dismisses the browser and tells the delegate.
    void donePressed();
    std::string className() const override { return "SFSafariViewController"; }

private:
    Foundation::URL m_url;
    Configuration m_configuration;
    std::weak_ptr<SFSafariViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_addressLabel;
    std::shared_ptr<UIKit::UIButton> m_doneButton;
};

}  // namespace SafariServices
