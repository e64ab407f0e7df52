#pragma once
// What the content presenters of the month, week and day share: the content
// controller they are held by (held weakly back), the calendar presenter they
// report to, and the answers to the group grid that do not depend on the
// view type.

#include "Calendar/CalendarProtocols.h"

#include <memory>

namespace plexora {

class CalendarContentPresenter : public CalendarChildViewPresenterProtocol {
public:
    ~CalendarContentPresenter() override;

    std::shared_ptr<CalendarChildViewProtocol> userInterface() const override {
        return m_userInterface.lock();
    }
    void setUserInterface(std::weak_ptr<CalendarChildViewProtocol> userInterface) override {
        m_userInterface = std::move(userInterface);
    }
    std::shared_ptr<CalendarChildViewDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }

    // The screen takes the settled date and the calendar presenter hears of it.
    void transitionCompleted(TransitionDirection direction, Foundation::Date date,
                             const std::shared_ptr<UIKit::UIView>& contentView) override;
    bool isEmptyGrid() const override;

protected:
    explicit CalendarContentPresenter(CalendarViewType viewType) : m_viewType(viewType) {}

private:
    CalendarViewType m_viewType;
    std::weak_ptr<CalendarChildViewProtocol> m_userInterface;
    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
};

}  // namespace plexora
