#pragma once
// The loader, message and error surface of an embedded component: a screen
// of its own under the host's screen, on the page's background, whose loader
// never switches to the slow-network text.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

namespace plexora {

class PageComponentLoadingController final : public ParentViewController,
                                             public ErrorHandling<PageComponentLoadingController>,
                                             public ContentLoading<PageComponentLoadingController> {
public:
    PageComponentLoadingController();
    ~PageComponentLoadingController() override;

    void viewDidLoad() override;
    bool showSlowNetworkLabel() override { return false; }
};

}  // namespace plexora
