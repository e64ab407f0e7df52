#pragma once
// The bar along the bottom of a report screen. Normal: one icon button per
// query operation the report offers, a gap, and the record count ("Total:
// 300", "####" while unknown, pulsing) that opens the aggregate summary.
// Selection: select all or deselect all and "n of N selected". Refreshing: a
// spinner and a message. Plain: empty. Its owner assigns the look and handles
// the presses, which come through a weak delegate.

#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/QuickView/QuickViewDataSource.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace plexora {

class TintButton;

class ReportFooterDelegate {
public:
    virtual ~ReportFooterDelegate();
    virtual void footerViewActionTapped(FooterViewActionType action, UIKit::UIButton& button) = 0;
};

class ReportFooterView : public UIKit::UIView {
public:
    using NormalViewModel = QuickViewDataSource::NormalFooterViewModel;
    struct SelectionViewModel {
        int selectedCount = 0;
        int loadedRecordCount = 0;
        std::optional<int> totalCount;
    };
    struct Plain {};
    struct Refreshing {};
    using State = std::variant<NormalViewModel, SelectionViewModel, Plain, Refreshing>;

    explicit ReportFooterView(UIKit::CGRect frame = {});
    ~ReportFooterView() override;

    std::shared_ptr<ReportFooterDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ReportFooterDelegate> delegate) { m_delegate = std::move(delegate); }
    const State& state() const { return m_state; }
    // Rebuilds the bar, also for an equal state.
    void setState(State state);
    void updateTotalCount(std::optional<int> count);
    // The count could not be had: said in the total's place, with no pulse,
    // until a count comes.
    void showCountFailed();
    const std::shared_ptr<TintButton>& totalButton() const { return m_totalButton; }

    // "Total: N", "####" while the count is unknown.
    static std::string totalString(std::optional<int> count);
    static UIKit::NSAttributedString attributedDisabledTotalString(std::optional<int> count);

    void press(FooterViewActionType action, UIKit::UIButton& button);
    std::string className() const override;

private:
    void resetViews();
    void buildNormal(const NormalViewModel& model);
    void buildSelection(const SelectionViewModel& model);
    void buildRefreshing();
    void decideTip(const NormalViewModel& model);
    void pulse(UIKit::UIView& view);

    std::weak_ptr<ReportFooterDelegate> m_delegate;
    State m_state = Plain{};
    std::shared_ptr<UIKit::UIView> m_seperator;
    std::shared_ptr<TintButton> m_totalButton;
    bool m_countFailed = false;
};

}  // namespace plexora
