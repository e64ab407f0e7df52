#pragma once
// A screen that shows one view made from a data string over the whole screen
// (a page's gauge or chart). Its holder's reserved left item stands on its
// bar; presented on its own it closes with its cancel button; pushed onto a
// stack of two or more screens it pops.

#include "Parent/ParentViewController.h"
#include "UIKit/Forward.h"

#include <string>

namespace plexora {

class SingleViewScreen : public ParentViewController {
public:
    explicit SingleViewScreen(std::string dataString);
    ~SingleViewScreen() override;

    const std::string& dataString() const { return m_dataString; }

    void viewDidLoad() override;
    virtual void configureView() = 0;
    virtual void configureBarButtonItems();
    virtual void leftBarButtonAction(UIKit::UIBarButtonItem& sender);
    // Pushed onto a stack of two or more screens it pops instead, and the
    // completion runs at once.
    void dismiss(bool animated, Completion completion = nullptr) override;

private:
    std::string m_dataString;
};

}  // namespace plexora
