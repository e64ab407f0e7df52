#pragma once
// The scrolling row of the keyboard bar. In regular view mode a row shorter
// than the bar is pushed against the trailing edge by a leading inset.

#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "UIKit/UIScrollView.h"

namespace plexora {

class KeyboardAccessoryScrollView : public UIKit::UIScrollView {
public:
    KeyboardAccessoryScrollView();
    ~KeyboardAccessoryScrollView() override;

    FormViewMode viewMode() const { return m_viewMode; }
    void setViewMode(FormViewMode mode) { m_viewMode = mode; }

    void setContentSize(UIKit::CGSize size) override;
    void layoutSubviews() override;
    // The inset for the current view mode, frame and content width.
    void updateInset();

private:
    FormViewMode m_viewMode = FormViewMode::compact;
};

}  // namespace plexora
