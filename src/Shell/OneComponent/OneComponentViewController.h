#pragma once
// The inner screen of the one-component layout: picks the component to
// show (or takes a ready screen), gives it the home button and wraps it in
// a navigation controller of its own. A list with nothing to show hands the
// shell over to the no-component screen.

#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include <memory>
#include <optional>

namespace plexora {

class OneComponentViewController : public ParentViewController {
public:
    explicit OneComponentViewController(RIRavaRodidirov::SectionList sectionList);
    OneComponentViewController(std::shared_ptr<UIKit::UIViewController> viewController,
                               std::optional<RIRavaRodidirov::Component> component,
                               RIRavaRodidirov::Application application);
    ~OneComponentViewController() override;

    const std::optional<RIRavaRodidirov::Component>& renderedComponent() const { return m_renderedComponent; }
    const RIRavaRodidirov::Application& application() const { return m_application; }

    void viewDidLoad() override;
    void configureView();
    // The first visible component of a shown section; else the first
    // section's first component; else none.
    static std::optional<RIRavaRodidirov::Component> visibleComponent(const RIRavaRodidirov::SectionList& sectionList);
    void handleNoComponentView(const RIRavaRodidirov::SectionList& sectionList);

    std::string className() const override;

private:
    std::optional<RIRavaRodidirov::SectionList> m_sectionList;
    std::shared_ptr<UIKit::UIViewController> m_controller;
    std::optional<RIRavaRodidirov::Component> m_renderedComponent;
    RIRavaRodidirov::Application m_application;
};

}  // namespace plexora
