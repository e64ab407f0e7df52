/*
 * Declares a view controller that stands between transition buttons and an owner. A button reports
 * to the strip through TransitionButtonDelegate; BlueprintStripDelegate is the wider interface
 * towards the owner, which adds the blueprint and the record to a chosen transition. Report and
 * record come in through the constructor, while the blueprint is optional state that starts empty.
 * Owner and parent view are both held weakly, so the strip keeps neither alive.
 */
#pragma once
// The band at the head of a record's tablet detail: the blueprint's name and
// the record's stage on the left, one button per transition scrolling on the
// right. It fetches the record's blueprint itself; when that fails it asks
// its owner to take it away and shows no message.

#include "PluginController/Views/ContentLoadingProtocol.h"
#include "Report/ViewElements/TranisitionButton.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>

namespace plexora {

class BlueprintStripDelegate {
public:
    virtual ~BlueprintStripDelegate();
    virtual void removeBluePrintStrip() = 0;
    virtual void showToolTip(const std::string& message, UIKit::UIView& on) = 0;
    // All three arguments are references, so an owner that carries on after the call returns
    // should copy what it needs.
    virtual void didSelectTransition(const RIRavaRodidirov::Reports::Transition& transition,
                                     const RIRavaRodidirov::Reports::BlueprintInfo& in,
                                     const RIRavaRodidirov::Reports::Record& on) = 0;
};

class BlueprintStripViewController final : public UIKit::UIViewController,
                                           public ContentLoading<BlueprintStripViewController>,
                                           public TransitionButtonDelegate {
public:
    BlueprintStripViewController(RIRavaRodidirov::Reports::BaseReport report,
                                 RIRavaRodidirov::Reports::Record record,
                                 std::shared_ptr<UIKit::UIView> parentView);
    ~BlueprintStripViewController() override;

    // Locks the weak pointer on each call: the result is null when no owner was set or the owner
    // has gone, and otherwise keeps the owner alive while the caller holds it.
    std::shared_ptr<BlueprintStripDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<BlueprintStripDelegate> delegate) { m_delegate = std::move(delegate); }

    const RIRavaRodidirov::Reports::Record& record() const { return m_record; }
    // Empty until a blueprint has been stored, so test it before reading.
    const std::optional<RIRavaRodidirov::Reports::BlueprintInfo>& blueprintInfo() const {
        return m_blueprintInfo;
    }
    // These accessors dereference their pointers unchecked, so the views must exist before one is
    // called.
    UIKit::UILabel& blueprintLabel() const { return *m_blueprintLabel; }
    UIKit::UILabel& stageLabel() const { return *m_stageLabel; }
    UIKit::UIView& stripInfoHolderView() const { return *m_stripInfoHolderView; }
    UIKit::UIView& seperator() const { return *m_seperator; }
    UIKit::UIScrollView& transitionScrollView() const { return *m_transitionScrollView; }
    UIKit::UIStackView& transitionStackView() const { return *m_transitionStackView; }
    // Holds the strip at 82 points while it loads.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint();

    void viewDidLoad() override;
    std::string className() const override;

    // --- TransitionButtonDelegate ---------------------------------------------------------------
    void didSelectTransition(const RIRavaRodidirov::Reports::Transition& transition) override;
    // Spelt differently from the owner's showToolTip; the two are separate functions, and renaming
    // one does not touch the other.
    void showTooltip(const std::string& message, UIKit::UIButton& sender) override;

private:
    void setupViews();
    void showBlueprint(RIRavaRodidirov::Reports::BlueprintInfo info);

    RIRavaRodidirov::Reports::BaseReport m_report;
    RIRavaRodidirov::Reports::Record m_record;
    // Weak although the constructor takes a shared pointer: lock it before use and expect null
    // once the parent view is gone.
    std::weak_ptr<UIKit::UIView> m_parentView;
    std::optional<RIRavaRodidirov::Reports::BlueprintInfo> m_blueprintInfo;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UILabel> m_blueprintLabel;
    std::shared_ptr<UIKit::UILabel> m_stageLabel;
    std::shared_ptr<UIKit::UIView> m_stripInfoHolderView;
    std::shared_ptr<UIKit::UIView> m_seperator;
    std::shared_ptr<UIKit::UIScrollView> m_transitionScrollView;
    std::shared_ptr<UIKit::UIStackView> m_transitionStackView;
    std::weak_ptr<BlueprintStripDelegate> m_delegate;
};

}  // namespace plexora
