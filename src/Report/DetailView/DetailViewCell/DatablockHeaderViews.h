#pragma once
// The views around the data blocks of a summary page: the section header
// (the block's title and an add button for a new related record) and the
// section footer (a show-more button, or a spinner while more records load).

#include "UIKit/Forward.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class DatablockHeaderView;
class ButtonFooterView;
class TintButton;

class DatablockHeaderDelegate {
public:
    virtual ~DatablockHeaderDelegate();
    virtual void didTapAdd(DatablockHeaderView& header) = 0;
};

class ButtonFooterViewDelegate {
public:
    virtual ~ButtonFooterViewDelegate();
    virtual void didSelectButtonFooterView(ButtonFooterView& footer) = 0;
};

class DatablockHeaderView final : public UIKit::UITableViewHeaderFooterView {
public:
    explicit DatablockHeaderView(std::string reuseIdentifier = {});
    ~DatablockHeaderView() override;
    std::string className() const override;

    struct ViewFactory {
        static std::shared_ptr<TintButton> addButton();
    };

    // Also joins the add button to the header, once.
    void setDelegate(std::weak_ptr<DatablockHeaderDelegate> delegate);
    void setTitle(const std::optional<std::string>& title);
    UIKit::UILabel& titleLabel() const { return *m_titleLabel; }
    const std::shared_ptr<TintButton>& addButton();
    UIKit::UIStackView& stackView() const { return *m_stackView; }
    void didTapAdd();

private:
    std::weak_ptr<DatablockHeaderDelegate> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<TintButton> m_addButton;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    bool m_targetSet = false;
};

class ButtonFooterView final : public UIKit::UITableViewHeaderFooterView {
public:
    struct State {
        enum class Kind : std::uint8_t { button, empty, loading };
        Kind kind = Kind::empty;
        std::string title;
        static State button(std::string title) { return {Kind::button, std::move(title)}; }
        static State empty() { return {}; }
        static State loading() { return {Kind::loading, {}}; }
    };

    explicit ButtonFooterView(std::string reuseIdentifier = {});
    ~ButtonFooterView() override;
    std::string className() const override;

    void setDelegate(std::weak_ptr<ButtonFooterViewDelegate> delegate);
    const State& state() const { return m_state; }
    // Setting the state changes nothing by itself; updateFor() shows one.
    void setState(State state) { m_state = std::move(state); }
    void updateFor(const State& state);
    UIKit::UIButton& button() const;
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }
    void didTapButton();

private:
    std::weak_ptr<ButtonFooterViewDelegate> m_delegate;
    State m_state;
    std::shared_ptr<TintButton> m_button;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UIView> m_seperatorView;
    bool m_targetSet = false;
};

}  // namespace plexora
