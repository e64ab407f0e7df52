#pragma once
// Views laid over the screen bottom by ToastAlert; the holder recognises its
// current toast by this class.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class Toast : public UIKit::UIView {
public:
    using UIKit::UIView::UIView;
    ~Toast() override;
};

// "You are offline" on a dark strip.
class NoNetworkToast : public Toast {
public:
    NoNetworkToast();
    explicit NoNetworkToast(UIKit::CGRect frame);
    ~NoNetworkToast() override;
    UIKit::UILabel& noNetworkLabel() { return *m_noNetworkLabel; }
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<UIKit::UILabel> m_noNetworkLabel;
};

// Offline entries being submitted, with a spinner.
class SubmittingOfflineToast : public Toast {
public:
    explicit SubmittingOfflineToast(UIKit::CGRect frame = {});
    ~SubmittingOfflineToast() override;
    UIKit::UILabel& noNetworkLabel() { return *m_noNetworkLabel; }
    UIKit::UIActivityIndicatorView& activityIndicator() { return *m_activityIndicator; }
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<UIKit::UILabel> m_noNetworkLabel;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
};

// Any one-line text, in the same look.
class LabelToast : public Toast {
public:
    explicit LabelToast(const std::string& message);
    ~LabelToast() override;
    UIKit::UILabel& label() { return *m_label; }
    virtual void setupViews(const std::string& message);
    virtual void setupConstraints();

private:
    std::shared_ptr<UIKit::UILabel> m_label;
};

// A draft saved ("draft.label.savedSuccessfully") or updated.
class DraftSubmissionToast : public Toast {
public:
    DraftSubmissionToast(UIKit::CGRect frame, bool isUpdation);
    ~DraftSubmissionToast() override;
    bool isUpdation;
    UIKit::UILabel& draftSavedLabel() { return *m_draftSavedLabel; }
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<UIKit::UILabel> m_draftSavedLabel;
};

}  // namespace plexora
