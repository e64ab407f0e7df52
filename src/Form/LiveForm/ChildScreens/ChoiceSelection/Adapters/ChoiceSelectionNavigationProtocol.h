#pragma once
// What a screen shown in the picker frame adopts: it is the sheet's content
// through the frame, and it switches the frame's floating, select-all and
// footer buttons. Without a frame every button call does nothing.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionNavigationController;

// A target and its action for a button's touch-up-inside; the target is
// held weakly, so a target that has gone is not called.
struct ChoiceButtonTarget {
    const void* target = nullptr;
    std::function<void(UIKit::UIControl&)> install;

    template <typename T>
    static ChoiceButtonTarget make(const std::shared_ptr<T>& target, void (T::*action)());
};

class ChoiceFloatingButtonProtocol {
public:
    virtual ~ChoiceFloatingButtonProtocol();
    virtual void setSelectAllChoicesButtonTarget(ChoiceButtonTarget target) = 0;
    virtual void setFloatingButtonTarget(ChoiceButtonTarget target) = 0;
    virtual void hideSelectAllChoiceButton(bool shouldHide) = 0;
    virtual void setShowsFloatingButton(bool shows) = 0;
    virtual void setFloatingButtonText(std::optional<std::string> text) = 0;
    virtual void setSelectAllButtonText(std::optional<std::string> text) = 0;
    virtual void setIsFloatingButtonSelected(bool selected) = 0;
    virtual void setFooterButtonTarget(ChoiceButtonTarget target) = 0;
    virtual void setShowsFooterButton(bool shows) = 0;
    virtual void setFooterButtonText(std::optional<std::string> text) = 0;
};

class ChoiceSelectionNavigationProtocol : public ChoiceFloatingButtonProtocol, public DraggableDelegate {
public:
    ~ChoiceSelectionNavigationProtocol() override;

    // The frame around the screen; held weakly.
    std::shared_ptr<ChoiceSelectionNavigationController> choiceSelectionNavigationController() const {
        return m_container.lock();
    }
    void setChoiceSelectionNavigationController(
        std::weak_ptr<ChoiceSelectionNavigationController> container) {
        m_container = std::move(container);
    }
    // The sheet the screen is the content of; held weakly.
    std::shared_ptr<DraggableViewController> draggableCallbackdelegate() const { return m_sheet.lock(); }
    void setDraggableCallbackdelegate(const std::weak_ptr<DraggableViewController>& sheet) override {
        m_sheet = sheet;
    }

    // Each passes the call on to the frame.
    void setSelectAllChoicesButtonTarget(ChoiceButtonTarget target) override;
    void setFloatingButtonTarget(ChoiceButtonTarget target) override;
    void hideSelectAllChoiceButton(bool shouldHide) override;
    void setShowsFloatingButton(bool shows) override;
    void setFloatingButtonText(std::optional<std::string> text) override;
    void setSelectAllButtonText(std::optional<std::string> text) override;
    void setIsFloatingButtonSelected(bool selected) override;
    void setFooterButtonTarget(ChoiceButtonTarget target) override;
    void setShowsFooterButton(bool shows) override;
    void setFooterButtonText(std::optional<std::string> text) override;

    // Whether the bar keeps its title in a tablet's pop-over.
    virtual bool prefersPopOverTitle() const { return false; }

private:
    std::weak_ptr<ChoiceSelectionNavigationController> m_container;
    std::weak_ptr<DraggableViewController> m_sheet;
};

template <typename T>
ChoiceButtonTarget ChoiceButtonTarget::make(const std::shared_ptr<T>& target, void (T::*action)()) {
    return {target.get(),
            Base::weakCallback(std::weak_ptr<T>(target),
                               [action](const std::shared_ptr<T>& strong, UIKit::UIControl& control) {
                                   control.addTarget(strong, action, UIKit::UIControlEvents::touchUpInside);
                               })};
}

}  // namespace plexora
