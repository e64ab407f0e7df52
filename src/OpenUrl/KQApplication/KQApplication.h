#pragma once
// The application object a host may adopt: URLs the application is asked
// to open and the universal links the host hands over become open-URL tasks
// of the platform, run over the screens on display. Addresses that are no
// platform link and that the device opens itself (mail, phone, maps, the
// store, settings) go to the system.

#include "Foundation/URL.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plexora {

class KQApplication {
public:
    KQApplication();
    virtual ~KQApplication();

    // The host's application object when it adopted this class; none else.
    static std::shared_ptr<KQApplication> shared();
    static void setShared(std::shared_ptr<KQApplication> application);

    // The two ways the system asks the application to open a URL.
    bool openURL(const Foundation::URL& url);
    void open(const Foundation::URL& url, const std::map<std::string, bool>& options = {},
              std::function<void(bool)> completionHandler = nullptr);

    // A link the host received, with the screen it arrived on (if any).
    virtual void handleUniversalUrl(const Foundation::URL& url,
                                    const std::shared_ptr<UIKit::UIViewController>& viewController);

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }

private:
    void handle(const Foundation::URL& url);
    void execute(const RIRavaRodidirov::OpenUrlTask& openURLTask, const Foundation::URL& url);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
