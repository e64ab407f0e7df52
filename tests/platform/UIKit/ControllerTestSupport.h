#pragma once
// Controllers that write their life-cycle calls into a shared journal, and
// a fixture that puts a root controller in a key window.

#include "ViewTestFixture.h"

#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

class JournalingController : public UIKit::UIViewController {
public:
    JournalingController(std::string name, std::shared_ptr<Journal> journal);
    ~JournalingController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void willMove(UIKit::UIViewController* parent) override;
    void didMove(UIKit::UIViewController* parent) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    const std::string& name() const { return m_name; }
    int loads = 0;
    bool logLayout = false;

private:
    void note(const std::string& what);
    std::string m_name;
    std::shared_ptr<Journal> m_journal;
};

class ControllerFixture : public ViewTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<JournalingController> make(const std::string& name);
    // Installs the root in a key window (and keeps the window).
    void show(const std::shared_ptr<UIKit::UIViewController>& root, UIKit::CGSize size = {390, 844});
    // The journal since the last call, then clears it.
    Journal take();

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<UIKit::UIWindow> window;
};
